// Exposeout started as a process, as Mainpanel's menu starts it: without the launch token
// it shows "引數錯誤" and ends; with a valid ticket of a user holding the menu entry's
// right its window opens and stays.
#include "exposefixture.h"

#include "shared/core/security.h"
#include "shared/testing/programrun.h"

#include <QtTest>

class TestExposeoutStart : public QObject {
    Q_OBJECT

    struct Run {
        ExposeFixture f;
        testing::ProgramRun run{f.data};
        void start(const QStringList& args, const QString& ticket) { run.start("Exposeout", args, ticket); }
    };

private slots:
    void withoutTokenRefused()
    {
        Run run;
        run.start({}, {});
        QVERIFY(run.run.p.waitForFinished(30000));
        QCOMPARE(run.run.p.exitCode(), 1);
        QVERIFY(QString::fromUtf8(run.run.p.readAllStandardError()).contains("引數錯誤"));
    }

    void validTicketOpensTheWindow()
    {
        Run run;
        QString ticket;
        {
            db::Connection c = run.f.open();
            c.exec(R"(insert into "使用者資料" ("使用者","管理者","基本資料權限") values ('李小華','','1'))");
            // The right of the menu entry that starts Exposeout (外發作業, position 4).
            c.exec(R"(insert into "使用者資料明細" ("使用者","外發作業細部") values ('李小華','0001'))");
            ticket = orvane::MintTicket(c, "李小華");
        }
        run.start({"-qtz5081", "-AD=", "-NAME=李小華", "-ID="}, ticket);
        QVERIFY(run.run.p.waitForStarted(10000));
        QVERIFY(!run.run.p.waitForFinished(3000));
        QCOMPARE(run.run.p.state(), QProcess::Running);
        run.run.p.kill();
        run.run.p.waitForFinished(10000);
    }
};

QTEST_GUILESS_MAIN(TestExposeoutStart)
#include "tst_exposeout_start.moc"
