// Invoprint started as a process, as the main menu starts it: without the launch token
// it shows "引數錯誤" and ends; with a ticket for a user holding its menu entry's right
// (發票, position 1) its window opens and stays.
#include "shared/core/security.h"
#include "shared/testing/programrun.h"

#include <QtTest>

class TestInvoprintStart : public QObject {
    Q_OBJECT

private slots:
    void withoutTokenRefused()
    {
        testing::TempDataFolder data;
        testing::ProgramRun run(data);
        run.start("Invoprint", {}, {});
        QVERIFY(run.p.waitForFinished(30000));
        QCOMPARE(run.p.exitCode(), 1);
        const QString err = run.errors();
        QVERIFY2(err.contains("msgBox: critical [錯誤] 引數錯誤"), qPrintable(err));
    }

    void ticketOpensTheWindow()
    {
        testing::TempDataFolder data;
        testing::ProgramRun run(data);
        QString ticket;
        {
            db::Connection c = data.open();
            c.exec(R"(insert into "使用者資料" ("使用者","管理者","發票作業權限") values ('李小華','','1'))");
            c.exec(R"(insert into "使用者資料明細" ("使用者","發票作業細部") values ('李小華','1'))");
            ticket = orvane::MintTicket(c, "李小華");
        }
        run.start("Invoprint", {"-qtz5081", "-AD=", "-NAME=李小華", "-ID="}, ticket);
        QVERIFY(run.p.waitForStarted(10000));
        QVERIFY(!run.p.waitForFinished(3000));
        const QString err = run.errors();
        QVERIFY2(!err.contains("引數錯誤") && !err.contains("權限"), qPrintable(err));
        run.p.kill();
        run.p.waitForFinished(10000);
    }
};

QTEST_GUILESS_MAIN(TestInvoprintStart)
#include "tst_invoprint_start.moc"
