// Stagecheck started as a process, as the main menu starts it: without the launch token it
// shows "引數錯誤" and ends; with a ticket for a user holding its menu entry's right its
// window opens and stays.
#include "stagefixture.h"

#include "shared/core/session/security.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

class TestStagecheckStart : public QObject {
    Q_OBJECT

    struct Run {
        StageFixture f;
        QTemporaryDir runtime; // own lock files
        QProcess p;
        void start(const QStringList& args, const QString& ticket)
        {
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.insert("QT_QPA_PLATFORM", "offscreen");
            env.insert("ORVANE_PROGRAM_DIR", f.data.programFolder());
            env.insert("XDG_RUNTIME_DIR", runtime.path());
            env.remove("ORVANE_TICKET");
            if (!ticket.isEmpty())
                env.insert("ORVANE_TICKET", ticket);
            p.setProcessEnvironment(env);
            p.start(QDir(QStringLiteral(QT_TESTCASE_BUILDDIR "/bin")).filePath("Stagecheck"), args);
        }
    };

private slots:
    void withoutTokenRefused()
    {
        Run run;
        run.start({}, {});
        QVERIFY(run.p.waitForFinished(30000));
        QCOMPARE(run.p.exitCode(), 1);
        const QString err = QString::fromUtf8(run.p.readAllStandardError());
        QVERIFY2(err.contains("msgBox: critical [錯誤] 引數錯誤"), qPrintable(err));
    }

    void ticketOpensTheWindow()
    {
        Run run;
        QString ticket;
        {
            run.f.insert("使用者資料", {{"使用者", "李小華"}, {"管理者", ""}, {"基本資料權限", "1"}});
            // The right of the menu entry that starts Stagecheck (製版作業, position 2).
            run.f.insert("使用者資料明細", {{"使用者", "李小華"}, {"製版作業細部", "11"}});
            db::Connection c = run.f.data.open();
            ticket = orvane::MintTicket(c, "李小華");
        }
        run.start({"-qtz5081", "-AD=", "-NAME=李小華", "-ID="}, ticket);
        QVERIFY(run.p.waitForStarted(10000));
        QVERIFY(!run.p.waitForFinished(3000));
        const QString err = QString::fromUtf8(run.p.readAllStandardError());
        QVERIFY2(!err.contains("引數錯誤"), qPrintable(err));
        run.p.kill();
        run.p.waitForFinished(10000);
    }
};

QTEST_GUILESS_MAIN(TestStagecheckStart)
#include "tst_stagecheck_start.moc"
