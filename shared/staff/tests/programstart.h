#pragma once
// Personnelbook or Staffbook started as a process, as their process tests run them: a data
// folder with two users (李小華 holding the rights of the menu entries that start both
// programs: 基本資料 3 and 薪資 5), its own lock files, the launch arguments and an optional
// ticket.
#include "stafffixture.h"

#include "shared/core/session/security.h"
#include "shared/testing/programrun.h"

#include <QtTest>

namespace stafftest {

struct ProgramRun {
    StaffFixture f;
    testing::ProgramRun run{f.data};
    QProcess& p = run.p;

    ProgramRun()
    {
        f.exec(R"(insert into "使用者資料" ("使用者","管理者","基本資料權限") values ('王大明','Y','1'))");
        f.exec(R"(insert into "使用者資料" ("使用者","管理者","基本資料權限") values ('李小華','','1'))");
        f.exec(R"(insert into "使用者資料明細" ("使用者","基本資料細部","薪資作業細部") values ('李小華','111','11111'))");
    }
    QString ticketFor(const QString& user)
    {
        db::Connection c = f.data.open();
        return orvane::MintTicket(c, user);
    }
    void start(const QString& program, const QStringList& args, const QString& ticket)
    {
        run.start(program, args, ticket);
    }
    QString errors() { return run.errors(); }
};

// Without the token the program says "引數錯誤" and ends without a window; with a valid
// ticket its window opens on the empty employee table and says so.
inline void checkStart(const QString& program)
{
    {
        ProgramRun run;
        run.start(program, {}, QString());
        QVERIFY(run.p.waitForFinished(30000));
        QCOMPARE(run.p.exitCode(), 1);
        const QString err = run.errors();
        QVERIFY2(err.contains("msgBox: critical [錯誤] 引數錯誤"), qPrintable(err));
        QVERIFY2(!err.contains("資料庫無任何資料"), qPrintable(err));
    }
    ProgramRun run;
    run.start(program, {"-qtz5081", "-AD=", "-NAME=李小華", "-ID="}, run.ticketFor("李小華"));
    QVERIFY(run.p.waitForStarted(10000));
    QString err;
    QTRY_VERIFY_WITH_TIMEOUT((err += run.errors()).contains("資料庫無任何資料, 請先新增資料!"), 30000);
    QVERIFY2(!err.contains("引數錯誤"), qPrintable(err));
    QCOMPARE(run.p.state(), QProcess::Running);
    run.p.kill();
    run.p.waitForFinished(10000);
}

} // namespace stafftest
