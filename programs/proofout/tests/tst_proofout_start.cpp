// Proofout started as a process, as Mainpanel's menu starts it: without the launch token
// it shows "引數錯誤" and ends; with a valid ticket of a user holding the menu entry's right
// its window opens.
#include "prooffixture.h"

#include "shared/core/session/security.h"
#include "shared/testing/programrun.h"

#include <QtTest>

class TestProofoutStart : public QObject {
    Q_OBJECT
private slots:
    void withoutTokenRefused()
    {
        ProofFixture f;
        testing::ProgramRun run{f.data};
        run.start("Proofout", {}, {});
        QVERIFY(run.p.waitForFinished(30000));
        QCOMPARE(run.p.exitCode(), 1);
        QVERIFY(QString::fromUtf8(run.p.readAllStandardError()).contains("引數錯誤"));
    }

    void validTicketOpensTheWindow()
    {
        ProofFixture f;
        testing::ProgramRun run{f.data};
        QString ticket;
        {
            db::Connection c = f.open();
            c.exec(R"(insert into "使用者資料" ("使用者","管理者","外發作業權限") values ('李小華','','2'))");
            // The right of the menu entry that starts Proofout (外發作業, position 3).
            c.exec(R"(insert into "使用者資料明細" ("使用者","外發作業細部") values ('李小華','00100'))");
            ticket = orvane::MintTicket(c, "李小華");
        }
        run.start("Proofout", {"-qtz5081", "-AD=", "-NAME=李小華", "-ID="}, ticket);
        QVERIFY(run.p.waitForStarted(10000));
        QTest::qWait(1500);
        QCOMPARE(run.p.state(), QProcess::Running);
        run.p.kill();
        run.p.waitForFinished(10000);
    }
};

QTEST_GUILESS_MAIN(TestProofoutStart)
#include "tst_proofout_start.moc"
