#pragma once
// The start of a voucher program as a process, as Mainpanel's menu starts it: without the
// launch token "引數錯誤"; a user without its right in 其它管理 refused by the shared
// start-up; with the right its window opens on the empty table; a second instance ends at
// once while the first runs.
#include "shared/core/session/security.h"
#include "shared/testing/programrun.h"

#include <QProcess>
#include <QtTest>

namespace testing {

struct VoucherStart {
    QString program;   // "Overheadcost"
    QString rights;    // 其它管理細部 that allows it ("01")
    QString refused;   // one that does not ("10")

    void withoutToken() const { CheckRefusedWithoutToken(program); }

    // A run over a data folder of its own for 李小華 with the detail string given.
    void rights_(const QString& detail, bool opens) const
    {
        TempDataFolder data;
        ProgramRun run(data);
        QString ticket;
        {
            db::Connection c = data.open();
            c.exec(R"(insert into "使用者資料" ("使用者","管理者","其它管理權限") values ('李小華','','2'))");
            c.exec(R"(insert into "使用者資料明細" ("使用者","其它管理細部") values ('李小華', ?))", {detail});
            ticket = orvane::MintTicket(c, QStringLiteral("李小華"));
        }
        const QStringList args{"-qtz5081", "-AD=", "-NAME=李小華", "-ID="};
        run.start(program, args, ticket);
        QVERIFY(run.p.waitForStarted(10000));
        QString err;
        if (!opens) {
            QVERIFY(run.p.waitForFinished(30000));
            err = run.errors();
            QCOMPARE(run.p.exitCode(), 1);
            QVERIFY2(err.contains("你的權限無法使用該項功能!"), qPrintable(err));
            return;
        }
        QTRY_VERIFY_WITH_TIMEOUT((err += run.errors()).contains("資料庫無任何資料, 請先新增資料!"), 30000);
        // A second instance with the same runtime folder ends at once, and shows nothing.
        QProcess second;
        second.setProcessEnvironment(run.p.processEnvironment());
        second.start(run.p.program(), args);
        QVERIFY(second.waitForFinished(30000));
        QCOMPARE(second.exitCode(), 0);
        QVERIFY(!QString::fromUtf8(second.readAllStandardError()).contains("資料庫無任何資料"));
        QCOMPARE(run.p.state(), QProcess::Running);
        run.p.kill();
        run.p.waitForFinished(10000);
    }
    void refusedWithoutRight() const { rights_(refused, false); }
    void opensWithRight() const { rights_(rights, true); }
};

} // namespace testing
