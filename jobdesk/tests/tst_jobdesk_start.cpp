// Jobdesk started as a process, as Mainpanel's menu starts it: without the launch token it
// shows "引數錯誤" and ends; with a valid ticket of a user holding the menu entry's right
// its window opens and stays.
#include "jobfixture.h"

#include "shared/core/session/security.h"
#include "shared/testing/programrun.h"

#include <QtTest>

class TestJobdeskStart : public QObject {
    Q_OBJECT

    struct Run {
        JobFixture f;
        testing::ProgramRun run{f.data};
        QProcess& p = run.p;
        void start(const QStringList& args, const QString& ticket) { run.start("Jobdesk", args, ticket); }
    };

private slots:
    void withoutTokenRefused()
    {
        Run run;
        run.start({}, {});
        QVERIFY(run.p.waitForFinished(30000));
        QCOMPARE(run.p.exitCode(), 1);
        QVERIFY(QString::fromUtf8(run.p.readAllStandardError()).contains("引數錯誤"));
    }

    void validTicketOpensTheWindow()
    {
        Run run;
        QString ticket;
        {
            db::Connection c = run.f.open();
            c.exec(R"(insert into "使用者資料" ("使用者","管理者","製版作業權限") values ('李小華','','1'))");
            // The right of the menu entry that starts Jobdesk (製版作業, position 1).
            c.exec(R"(insert into "使用者資料明細" ("使用者","製版作業細部") values ('李小華','1'))");
            ticket = orvane::MintTicket(c, "李小華");
        }
        run.start({"-qtz5081", "-AD=", "-NAME=李小華", "-ID="}, ticket);
        QVERIFY(run.p.waitForStarted(10000));
        // The window opens on the empty job table and waits at its message.
        QTest::qWait(3000);
        QCOMPARE(run.p.state(), QProcess::Running);
        run.p.kill();
        run.p.waitForFinished(10000);
    }
};

QTEST_GUILESS_MAIN(TestJobdeskStart)
#include "tst_jobdesk_start.moc"
