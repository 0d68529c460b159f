// Compout and Sepout started as processes, as Mainpanel's menu starts them: without the
// launch token each shows "引數錯誤" and ends; with a valid ticket of a user holding the
// menu entry's right its window opens.
#include "shared/outsourcing/tests/stepfixture.h"

#include "shared/core/session/security.h"
#include "shared/testing/programrun.h"

#include <QtTest>

class TestStepoutStart : public QObject {
    Q_OBJECT
private slots:
    void programs_data()
    {
        QTest::addColumn<QString>("program");
        QTest::addColumn<QString>("right"); // 外發作業細部: Sepout position 1, Compout 2
        QTest::newRow("Compout") << "Compout" << "01000";
        QTest::newRow("Sepout") << "Sepout" << "10000";
    }
    void programs()
    {
        QFETCH(QString, program);
        QFETCH(QString, right);
        const QByteArray name = program.toUtf8();
        {
            StepFixture f;
            testing::ProgramRun run{f.data};
            run.start(name.constData(), {}, {});
            QVERIFY(run.p.waitForFinished(30000));
            QCOMPARE(run.p.exitCode(), 1);
            QVERIFY(QString::fromUtf8(run.p.readAllStandardError()).contains("引數錯誤"));
        }
        StepFixture f;
        testing::ProgramRun run{f.data};
        QString ticket;
        {
            db::Connection c = f.open();
            c.exec(R"(insert into "使用者資料" ("使用者","管理者","外發作業權限") values ('李小華','','2'))");
            c.exec(R"(insert into "使用者資料明細" ("使用者","外發作業細部") values ('李小華', ?))", {right});
            ticket = orvane::MintTicket(c, "李小華");
        }
        run.start(name.constData(), {"-qtz5081", "-AD=", "-NAME=李小華", "-ID="}, ticket);
        QVERIFY(run.p.waitForStarted(10000));
        QTest::qWait(1500);
        QCOMPARE(run.p.state(), QProcess::Running);
        run.p.kill();
        run.p.waitForFinished(10000);
    }
};

QTEST_GUILESS_MAIN(TestStepoutStart)
#include "tst_stepout_start.moc"
