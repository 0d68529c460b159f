// Clientbook started as a process: without a ticket it shows "引數錯誤" and ends; with one
// for a user who has the right of its menu entry (基本資料, position 1) the window opens.
#include "shared/partybook/tests/partyfixture.h"

#include "shared/core/session/security.h"
#include "shared/testing/programrun.h"

#include <QtTest>

class TestClientbookStart : public QObject {
    Q_OBJECT

private slots:
    void noTicketIsRefused();
    void opensWithTheRight();
};

void TestClientbookStart::noTicketIsRefused()
{
    ClientFixture f;
    testing::ProgramRun run{f.data};
    run.start("Clientbook", {}, QString());
    QVERIFY(run.p.waitForFinished(30000));
    QCOMPARE(run.p.exitCode(), 1);
    const QString err = run.errors();
    QVERIFY2(err.contains("msgBox: critical [錯誤] 引數錯誤"), qPrintable(err));
}

void TestClientbookStart::opensWithTheRight()
{
    ClientFixture f;
    QString ticket;
    {
        db::Connection c = f.data.open();
        c.exec(R"(insert into "使用者資料" ("使用者","管理者","基本資料權限") values ('李小華','','1'))");
        c.exec(R"(insert into "使用者資料明細" ("使用者","基本資料細部") values ('李小華','1'))");
        ticket = orvane::MintTicket(c, "李小華");
    }
    testing::ProgramRun run{f.data};
    run.start("Clientbook", {"-qtz5081", "-AD=", "-NAME=李小華", "-ID="}, ticket);
    QVERIFY(run.p.waitForStarted(10000));
    QString err;
    QTRY_VERIFY_WITH_TIMEOUT((err += run.errors()).contains("資料庫無任何資料, 請先新增資料!"), 30000);
    QVERIFY2(!err.contains("你的權限無法使用該項功能!"), qPrintable(err));

    QCOMPARE(run.p.state(), QProcess::Running);
    run.p.kill();
    run.p.waitForFinished(10000);
}

QTEST_GUILESS_MAIN(TestClientbookStart)
#include "tst_clientbook_start.moc"
