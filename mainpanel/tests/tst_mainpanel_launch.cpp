// Real processes: a program started from the menu gets the ticket of the sign-in and
// accepts its user; a command line made by hand, without that ticket, is refused; a
// second main program ends silently.
#include "fixture.h"

#include "mainpanel/frmmainpanel.h"
#include "mainpanel/signin.h"

#include "shared/core/session/commandline.h"
#include "shared/core/session/hooks.h"
#include "platform/db/tests/smalldisk.h"
#include "schema/version.h"
#include "shared/testing/silentserver.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTest>
#include <functional>

using mainpanel::frmMainpanel;

using namespace orvane;
using mptest::Boxes;
using mptest::DataFolder;

namespace {

const QString kUser = QStringLiteral("王小明");

// Puts a program file into the data folder's program folder under the given name.
bool install(const DataFolder& f, const QString& from, const QString& name)
{
    const QString to = f.data.programFolder() + u'/' + name;
    QFile::remove(to);
    return QFile::copy(from, to) && QFile::setPermissions(to, QFile::permissions(from));
}

QStringList resultOf(const DataFolder& f, const QString& name)
{
    QFile in(f.data.programFolder() + u'/' + name + QStringLiteral(".result"));
    if (!in.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(in.readAll()).split(u'\n');
}

QProcessEnvironment childEnvironment(const DataFolder& f, const QString& ticket)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("ORVANE_PROGRAM_DIR"), f.data.programFolder());
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    if (ticket.isEmpty())
        env.remove(QStringLiteral("ORVANE_TICKET"));
    else
        env.insert(QStringLiteral("ORVANE_TICKET"), ticket);
    return env;
}

void signIn(DataFolder& f)
{
    f.addUser(kUser, QStringLiteral("pw"), QStringLiteral("Y"), QStringLiteral("1"), mptest::allDetails("1"));
    f.addUser(QStringLiteral("陳大文"), QStringLiteral("x"), QStringLiteral("N"), QStringLiteral("1"), mptest::allDetails("1"));
    QCOMPARE(mainpanel::CheckSignIn(ctx, kUser, QStringLiteral("pw")), DataStatus::Done);
    QVERIFY(!LaunchTicket().isEmpty());
}

// Starts the built program the menu's choice names from the menu, watched in started
// instead of detached.
void startFromMenu(DataFolder& f, const QString& name, QProcess& started, const std::function<void(frmMainpanel&)>& choose)
{
    QVERIFY(install(f, QStringLiteral(BIN_DIR "/") + name, name));
    started.setProcessChannelMode(QProcess::MergedChannels);
    const StartProgramHook previous = startProgram;
    startProgram = [&](const QString& program, const QStringList& args, QString*) {
        started.setProcessEnvironment(childEnvironment(f, LaunchTicket()));
        started.start(program, args);
        return started.waitForStarted(30000);
    };
    frmMainpanel w;
    w.show();
    choose(w);
    startProgram = previous;
}

} // namespace

class TestLaunch : public QObject {
    Q_OBJECT

private slots:
    void menuStartedProgramAcceptsItsTicket()
    {
        DataFolder f;
        signIn(f);
        QVERIFY(install(f, QStringLiteral(PROBE_PATH), QStringLiteral("Bankbook")));
        Boxes boxes;
        frmMainpanel w;
        w.show();
        w.ChoosePage(4);    // 基本資料
        w.ChooseItem(6);    // Bankbook, started detached as from the menu
        QVERIFY(boxes.log.empty());
        QTRY_VERIFY_WITH_TIMEOUT(resultOf(f, QStringLiteral("Bankbook")).size() >= 3, 60000);
        const QStringList r = resultOf(f, QStringLiteral("Bankbook"));
        QCOMPARE(r[0], QStringLiteral("accepted"));
        QCOMPARE(r[1], kUser);
        QCOMPARE(r[2], kUser);
    }

    void handMadeCommandLineRefused_data()
    {
        QTest::addColumn<QString>("ticket");
        QTest::addColumn<QString>("user");
        QTest::newRow("no ticket") << QString() << kUser;
        QTest::newRow("made-up ticket") << QString(64, u'a') << kUser;
        QTest::newRow("ticket of another user") << "own" << QStringLiteral("陳大文");
    }

    void handMadeCommandLineRefused()
    {
        QFETCH(QString, ticket);
        QFETCH(QString, user);
        DataFolder f;
        signIn(f);
        if (ticket == QLatin1String("own"))
            ticket = LaunchTicket();
        QVERIFY(install(f, QStringLiteral(PROBE_PATH), QStringLiteral("Probe")));
        // The line names the administrator as the menu would.
        const LaunchCommand cmd = BuildLaunchArguments(f.data.programFolder(), QStringLiteral("Probe.EXE"), user, user,
                                                       QString());
        QProcess p;
        p.setProcessEnvironment(childEnvironment(f, ticket));
        p.start(cmd.program, cmd.arguments);
        QVERIFY(p.waitForFinished(60000));
        const QStringList r = resultOf(f, QStringLiteral("Probe"));
        QVERIFY(r.size() >= 3);
        QCOMPARE(r[0], QStringLiteral("refused"));
        // Refused, it is the program started without the token: the first administrator of
        // the table, never the user the line names.
        QVERIFY(r[1] != QStringLiteral("陳大文"));
    }

    void bankbookAcceptsAndRefuses()
    {
        const QString bankbook = QStringLiteral(BIN_DIR "/Bankbook");
        if (!QFile::exists(bankbook))
            QSKIP("Bankbook is not built");
        DataFolder f;
        signIn(f);
        QProcess started;
        startFromMenu(f, QStringLiteral("Bankbook"), started, [](frmMainpanel& w) {
            w.ChoosePage(4);
            w.ChooseItem(6);
        });
        QCOMPARE(started.state(), QProcess::Running);
        // Accepted, it shows its window and runs on.
        QVERIFY(!started.waitForFinished(8000));
        QVERIFY(!started.readAll().contains("引數錯誤"));
        started.kill();
        started.waitForFinished(30000);

        const LaunchCommand cmd =
            BuildLaunchArguments(f.data.programFolder(), QStringLiteral("Bankbook.EXE"), kUser, kUser, QString());
        QProcess byHand;
        byHand.setProcessChannelMode(QProcess::MergedChannels);
        byHand.setProcessEnvironment(childEnvironment(f, QString()));
        byHand.start(cmd.program, cmd.arguments);
        QVERIFY(byHand.waitForFinished(60000));
        QVERIFY(QString::fromUtf8(byHand.readAll()).contains(QStringLiteral("引數錯誤")));
    }

    // A new shop's first step: 維護 → 系統參數設定 opens the company card, which accepts
    // the menu's ticket and the user's right.
    void companyCardFromTheMenu()
    {
        const QString companycard = QStringLiteral(BIN_DIR "/Companycard");
        if (!QFile::exists(companycard))
            QSKIP("Companycard is not built");
        DataFolder f;
        signIn(f);
        Boxes boxes;
        QProcess started;
        startFromMenu(f, QStringLiteral("Companycard"), started, [](frmMainpanel& w) {
            w.ChooseMenuEntry(2, 0); // 維護, 系統參數設定
        });
        QVERIFY(boxes.log.empty());
        QCOMPARE(started.state(), QProcess::Running);
        QVERIFY(!started.waitForFinished(8000));
        const QByteArray out = started.readAll();
        QVERIFY2(!out.contains("msgBox"), out.constData());
        started.kill();
        started.waitForFinished(30000);
    }

    void secondMainProgramEndsSilently()
    {
        DataFolder f;
        f.addUser(kUser, QStringLiteral("pw"), QStringLiteral("Y"));
        QVERIFY(install(f, QStringLiteral(MAINPANEL_PATH), QStringLiteral("Mainpanel")));
        const QString program = f.data.programFolder() + QStringLiteral("/Mainpanel");
        QProcess first;
        first.setProcessEnvironment(childEnvironment(f, QString()));
        first.setProcessChannelMode(QProcess::MergedChannels);
        first.start(program, {});
        QVERIFY(first.waitForStarted(30000));
        // Past its instance test the first one draws the missing pictures, then waits at
        // the sign-in.
        const QString pic = f.data.programFolder() + QStringLiteral("/pic/");
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(pic + QStringLiteral("Jobdesk2.jpg")), 60000);
        QVERIFY(QFile::exists(pic + QStringLiteral("Mainpanel.jpg")));
        QVERIFY(QFile::exists(pic + QStringLiteral("登入畫面.jpg")));

        QProcess second;
        second.setProcessEnvironment(childEnvironment(f, QString()));
        second.setProcessChannelMode(QProcess::MergedChannels);
        second.start(program, {});
        QVERIFY(second.waitForFinished(60000));
        QCOMPARE(second.exitCode(), 0);
        QVERIFY2(!second.readAll().contains("msgBox"), "the second start showed something");
        QCOMPARE(first.state(), QProcess::Running);
        first.kill();
        first.waitForFinished(30000);
    }

    // A database a newer suite has migrated: the main program says so and ends before the
    // sign-in.
    void newerDatabaseIsRefused()
    {
        DataFolder f;
        f.addUser(kUser, QStringLiteral("pw"), QStringLiteral("Y"));
        f.data.open().exec(
            QStringLiteral("update %1 set %2 = ?").arg(db::q(schema::kVersionTable), db::q(QStringLiteral("版本"))),
            {schema::knownVersion() + 1});
        QVERIFY(install(f, QStringLiteral(MAINPANEL_PATH), QStringLiteral("Mainpanel")));
        QProcess p;
        p.setProcessEnvironment(childEnvironment(f, QString()));
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(f.data.programFolder() + QStringLiteral("/Mainpanel"), {});
        QVERIFY(p.waitForFinished(60000));
        const QString out = QString::fromUtf8(p.readAll());
        QCOMPARE(p.exitCode(), 1);
        QVERIFY2(out.contains(QStringLiteral("msgBox: critical [Mainpanel] 資料庫版本較新，請更新程式。")), qPrintable(out));
    }

    // A full disk under the database: the start says so once, in the suite's sentence that
    // names the folder, before the sign-in; the stored users are all there once there is
    // room again.
    void fullDiskAtTheStartIsOneBox()
    {
        DataFolder f;
        f.addUser(kUser, QStringLiteral("pw"), QStringLiteral("Y"));
        QVERIFY(install(f, QStringLiteral(MAINPANEL_PATH), QStringLiteral("Mainpanel")));
        db::Connection::dropKept(f.data.connectionString());
        testing::SmallDisk disk(f.data.dataFolder());
        if (!disk.isMounted())
            QSKIP(qPrintable(disk.why()));
        disk.fill();
        QProcess p;
        p.setProcessEnvironment(childEnvironment(f, QString()));
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(f.data.programFolder() + QStringLiteral("/Mainpanel"), {});
        QVERIFY(p.waitForStarted(30000));
        // The pictures are drawn after the start's reading, just before the sign-in.
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(f.data.programFolder() + QStringLiteral("/pic/Jobdesk2.jpg")), 60000);
        p.kill();
        p.waitForFinished(30000);
        QStringList boxes;
        for (const QString& line : QString::fromUtf8(p.readAll()).split(u'\n'))
            if (line.startsWith(QStringLiteral("msgBox:")))
                boxes << line;
        const QString folder = QDir::toNativeSeparators(QDir(f.data.dataFolder()).absolutePath());
        QVERIFY2(boxes.size() == 1 && boxes.first().contains(QStringLiteral("磁碟空間不足，資料無法寫入資料夾 %1，").arg(folder)),
                 qPrintable(boxes.join(u'\n')));
        disk.release();
        QCOMPARE(f.data.open().scalar(QStringLiteral(R"(select count(*) from "使用者資料")")).toInt(), 1);
    }

    // A server that takes the connection and never answers: the main program waits for it
    // once, says so in one box and ends before the sign-in.
    void silentServerIsWaitedForOnce()
    {
        testing::SilentServer server;
        QVERIFY(server.port());
        DataFolder f;
        QVERIFY(install(f, QStringLiteral(MAINPANEL_PATH), QStringLiteral("Mainpanel")));
        QFile ini(f.data.programFolder() + QStringLiteral("/Orvane.ini"));
        QVERIFY(ini.open(QIODevice::WriteOnly));
        ini.write(server.settings());
        ini.close();
        QProcess p;
        p.setProcessEnvironment(childEnvironment(f, QString()));
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(f.data.programFolder() + QStringLiteral("/Mainpanel"), {});
        QVERIFY(p.waitForFinished(120000));
        const QString out = QString::fromUtf8(p.readAll());
        QCOMPARE(p.exitCode(), 1);
        QCOMPARE(out.count(QStringLiteral("msgBox:")), 1);
        QVERIFY2(out.contains(QStringLiteral("msgBox: critical [Mainpanel] 資料庫伺服器沒有回應，這次的操作沒有完成")), qPrintable(out));
        QCOMPARE(server.connections(), 1);
    }
};

QTEST_MAIN(TestLaunch)
#include "tst_mainpanel_launch.moc"
