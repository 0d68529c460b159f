// The reference-data programs started as processes: without the launch token they show
// "引數錯誤" and end; with a ticket that vouches for the user their window opens.
#include "shared/core/session/security.h"
#include "shared/testing/programrun.h"

#include <QtTest>

class TestProgramStart : public QObject {
    Q_OBJECT

    struct Run {
        testing::TempDataFolder data;
        testing::ProgramRun run{data};
        QProcess& p = run.p;
        Run()
        {
            db::Connection c = data.open();
            c.exec(R"(insert into "使用者資料" ("使用者","管理者","基本資料權限") values ('李小華','','1'))");
            // every function of 基本資料: the programs ask the right of their menu entry
            c.exec(R"(insert into "使用者資料明細" ("使用者","基本資料細部") values ('李小華','11111111'))");
        }
        void start(const QString& program, const QStringList& args, const QString& ticket)
        {
            run.start(program, args, ticket);
        }
    };

private slots:
    void programs_data()
    {
        QTest::addColumn<QString>("program");
        QTest::newRow("Phrasebook") << "Phrasebook";
        QTest::newRow("Listprices") << "Listprices";
        QTest::newRow("Itemnames") << "Itemnames";
    }

    void withoutTheTokenRefused_data()
    {
        programs_data();
        QTest::newRow("Markchart") << "Markchart";
    }
    void withoutTheTokenRefused()
    {
        QFETCH(QString, program);
        Run run;
        run.start(program, {}, {});
        QVERIFY(run.p.waitForFinished(30000));
        QCOMPARE(run.p.exitCode(), 1);
        const QString err = QString::fromUtf8(run.p.readAllStandardError());
        QVERIFY2(err.contains("msgBox: critical [錯誤] 引數錯誤"), qPrintable(err));
    }

    void withATicketTheWindowOpens_data() { programs_data(); }
    void withATicketTheWindowOpens()
    {
        QFETCH(QString, program);
        Run run;
        QString ticket;
        {
            db::Connection c = run.data.open();
            ticket = orvane::MintTicket(c, "李小華");
        }
        run.start(program, {"-qtz5081", "-AD=", "-NAME=李小華", "-ID="}, ticket);
        QVERIFY(run.p.waitForStarted(10000));
        // the window opens on its empty table and says so
        QString err;
        QTRY_VERIFY_WITH_TIMEOUT((err += QString::fromUtf8(run.p.readAllStandardError()))
                                     .contains("資料庫無任何資料, 請先新增資料!"),
                                 30000);
        QVERIFY2(!err.contains("引數錯誤"), qPrintable(err));
        QCOMPARE(run.p.state(), QProcess::Running);
        run.p.kill();
        run.p.waitForFinished(10000);
    }
};

QTEST_GUILESS_MAIN(TestProgramStart)
#include "tst_programstart.moc"
