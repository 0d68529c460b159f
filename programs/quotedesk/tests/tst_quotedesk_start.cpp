// Quotedesk started as a process, as Mainpanel's menu starts it: without the launch token
// it shows "引數錯誤" and ends; with a valid ticket of a user holding the menu entry's right
// its window opens.
#include "quotefixture.h"

#include "shared/core/session/security.h"
#include "shared/testing/programrun.h"

#include <QtTest>

class TestQuotedeskStart : public QObject {
    Q_OBJECT

    struct Run {
        QuoteFixture f;
        testing::ProgramRun run{f.data};
        void start(const QStringList& args, const QString& ticket) { run.start("Quotedesk", args, ticket); }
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
            // The right of the menu entry that starts Quotedesk (報價作業, position 1).
            c.exec(R"(insert into "使用者資料明細" ("使用者","報價作業細部") values ('李小華','1'))");
            ticket = orvane::MintTicket(c, "李小華");
        }
        run.f.quotation("115120001");
        run.start({"-qtz5081", "-AD=", "-NAME=李小華", "-ID="}, ticket);
        QVERIFY(run.run.p.waitForStarted(10000));
        QTest::qWait(1500);
        QCOMPARE(run.run.p.state(), QProcess::Running);
        run.run.p.kill();
        run.run.p.waitForFinished(10000);
    }
};

QTEST_GUILESS_MAIN(TestQuotedeskStart)
#include "tst_quotedesk_start.moc"
