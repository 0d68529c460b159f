// The installation medium end to end: scripts/medium lays it out from this tree's
// programs; client/setup installs a workstation unattended over a data folder holding a
// database, and the workstation starts through Orvane up to Mainpanel's sign-in; a second
// run keeps the shop's settings; server/setup fills the data folder the workstations refresh
// from and hands the server set-up its password on standard input only; single/setup makes
// a one-machine installation.
#include "deploy/launcher/refresh.h"

#include "shared/core/session/dsn.h"
#include "shared/core/session/settings.h"
#include "shared/core/session/context.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>
#include <csignal>
#include <unistd.h>

namespace {

const QString kTree = QStringLiteral(BUILD_DIR);
const QString kSource = QStringLiteral(SOURCE_DIR);

struct Run {
    int code = -1;
    QString out;
};

// Runs a command to its end within the limit, stdin fed with input; the programs find
// their own folder (not the tree's, which the tests' environment names).
Run run(const QString& program, const QStringList& args, const QByteArray& input = {}, const QString& xdg = {},
        int limitMs = 300000)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("ORVANE_PROGRAM_DIR"));
    env.remove(QStringLiteral("ORVANE_DB_PASSWORD"));
    if (!xdg.isEmpty())
        env.insert(QStringLiteral("XDG_DATA_HOME"), xdg);
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(program, args);
    Run r;
    if (!p.waitForStarted(30000))
        return r;
    p.write(input);
    p.closeWriteChannel();
    if (!p.waitForFinished(limitMs)) {
        p.kill();
        p.waitForFinished(10000);
        r.out = QStringLiteral("(timed out) ");
    }
    r.out += QString::fromUtf8(p.readAll());
    r.code = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    return r;
}

QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Ends the programs still running from a folder of this test (a Mainpanel that did not end).
void endProgramsUnder(const QString& folder)
{
    for (const QString& pid : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        bool isPid = false;
        const int n = pid.toInt(&isPid);
        if (!isPid || n == getpid())
            continue;
        const QString exe = QFileInfo(QStringLiteral("/proc/%1/exe").arg(pid)).symLinkTarget();
        if (exe.startsWith(folder + u'/'))
            ::kill(n, SIGKILL);
    }
}

} // namespace

class TestMedium : public QObject {
    Q_OBJECT

    QTemporaryDir root_;
    QString medium_;
    QString path(const QString& rel) const { return root_.filePath(rel); }
    Run setup(const QString& kind, const QStringList& args, const QByteArray& input = {})
    {
        return run(QStringLiteral("/bin/bash"), QStringList{medium_ + u'/' + kind + QStringLiteral("/setup")} + args,
                   input, path(QStringLiteral("xdg")));
    }

private slots:
    void initTestCase();
    void layout();
    void workstationStartsThroughLauncher();
    void secondRunKeepsSettings();
    void workstationOfAServer();
    void serverFillsTheDataFolder();
    void singleMachine();
    void cleanupTestCase() { endProgramsUnder(root_.path()); }
};

void TestMedium::initTestCase()
{
    QVERIFY(root_.isValid());
    medium_ = path(QStringLiteral("medium"));
    const Run r = run(QStringLiteral("/bin/bash"), {kSource + QStringLiteral("/scripts/medium"), medium_,
                                                    QStringLiteral("--tree"), kTree});
    QVERIFY2(r.code == 0, qPrintable(r.out));
}

void TestMedium::layout()
{
    for (const char* f : {"Install", "single/setup", "server/setup", "client/setup", "programs/Mainpanel",
                          "programs/Orvane", "programs/Jetread", "server/scripts/setup-server",
                          "server/build/bin/orvane-createdb"})
        QVERIFY2(QFileInfo(medium_ + u'/' + QString::fromLatin1(f)).isExecutable(), f);
    // The pictures Mainpanel loads: the sign-in, the start screen, two per menu item.
    const QString pic = medium_ + QStringLiteral("/programs/pic/");
    for (const char* f : {"登入畫面.jpg", "Mainpanel.jpg", "Jobdesk1.jpg", "Jobdesk2.jpg", "離開1.jpg", "離開2.jpg"})
        QVERIFY2(QImage(pic + QString::fromUtf8(f)).width() > 0, f);
    // Tools and benchmarks stay off.
    QVERIFY(!QFileInfo::exists(medium_ + QStringLiteral("/programs/orvane-pictures")));
    QVERIFY(!QFileInfo::exists(medium_ + QStringLiteral("/programs/bench_db")));
    const Run help = setup(QStringLiteral("client"), {QStringLiteral("--help")});
    QCOMPARE(help.code, 0);
    QVERIFY2(help.out.contains(QStringLiteral("--data")) && help.out.contains(QStringLiteral("--yes")), qPrintable(help.out));

    // A folder holding other files is not laid out over.
    QDir().mkpath(path(QStringLiteral("other")));
    QFile(path(QStringLiteral("other/keep.txt"))).open(QIODevice::WriteOnly);
    const Run refused = run(QStringLiteral("/bin/bash"), {kSource + QStringLiteral("/scripts/medium"),
                                                          path(QStringLiteral("other")), QStringLiteral("--tree"), kTree});
    QCOMPARE(refused.code, 1);
    QVERIFY(QFileInfo::exists(path(QStringLiteral("other/keep.txt"))));
}

void TestMedium::workstationStartsThroughLauncher()
{
    const QString data = path(QStringLiteral("share")), ws = path(QStringLiteral("ws"));
    QVERIFY(QDir().mkpath(data));
    const Run made = run(kTree + QStringLiteral("/bin/orvane-createdb"), {data + QStringLiteral("/Orvane.mdb")});
    QVERIFY2(made.code == 0, qPrintable(made.out));
    const Run r = setup(QStringLiteral("client"), {QStringLiteral("--yes"), QStringLiteral("--programs"), ws,
                                                   QStringLiteral("--data"), data});
    QVERIFY2(r.code == 0, qPrintable(r.out));
    const orvane::DsnSettings dsn = orvane::ReadDsnFile(ws);
    QCOMPARE(dsn.SiteKind, QStringLiteral("C"));
    QCOMPARE(dsn.DataFolder, data + u'/');
    QVERIFY(!QFileInfo::exists(ws + QStringLiteral("/Orvane.ini"))); // the data folder's file, no server
    QVERIFY(readAll(path(QStringLiteral("xdg/applications/orvane.desktop"))).contains(QFile::encodeName(ws + QStringLiteral("/Orvane"))));

    // Started through the launcher, offscreen: Mainpanel comes up to its sign-in, which
    // the display-less platform reports on the standard error it inherited and rejects.
    QTemporaryDir runtime;
    const QString err = path(QStringLiteral("orvane.err"));
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("ORVANE_PROGRAM_DIR"));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
    p.setProcessEnvironment(env);
    p.setStandardErrorFile(err);
    p.start(ws + QStringLiteral("/Orvane"), {});
    QVERIFY(p.waitForFinished(60000));
    QCOMPARE(p.exitCode(), 0);
    QTRY_VERIFY2_WITH_TIMEOUT(readAll(err).contains("execModal: frm登入畫面 [登入畫面] rejected"), readAll(err).constData(),
                              120000);
}

void TestMedium::secondRunKeepsSettings()
{
    const QString data = path(QStringLiteral("share")), ws = path(QStringLiteral("ws"));
    QVERIFY(QFileInfo::exists(ws + QStringLiteral("/Mainpanel")));
    {
        QSettings ini(ws + QStringLiteral("/Orvane.ini"), QSettings::IniFormat);
        ini.setValue(QStringLiteral("Programs/Calculator"), QStringLiteral("xcalc"));
    }
    const QByteArray db = readAll(data + QStringLiteral("/Orvane.mdb"));
    QFile::remove(ws + QStringLiteral("/Jobdesk")); // a program lost meanwhile comes back
    // Nothing but --yes: the installation's own answers.
    const Run r = setup(QStringLiteral("client"), {QStringLiteral("--yes"), QStringLiteral("--programs"), ws});
    QVERIFY2(r.code == 0, qPrintable(r.out));
    QCOMPARE(orvane::ReadDsnFile(ws).DataFolder, data + u'/');
    QCOMPARE(orvane::OutsideProgramSetting(ws, QStringLiteral("Calculator")), QStringLiteral("xcalc"));
    QCOMPARE(readAll(data + QStringLiteral("/Orvane.mdb")), db);
    QVERIFY(QFileInfo(ws + QStringLiteral("/Jobdesk")).isExecutable());
}

void TestMedium::workstationOfAServer()
{
    const QString data = path(QStringLiteral("share")), ws = path(QStringLiteral("ws"));
    const QString password = QStringLiteral("p,a;ss=\"w\\d\"台");
    const Run r = setup(QStringLiteral("client"), {QStringLiteral("--yes"), QStringLiteral("--programs"), ws,
                                                   QStringLiteral("--server"), QStringLiteral("db.shop"),
                                                   QStringLiteral("--port"), QStringLiteral("5433"),
                                                   QStringLiteral("--password-stdin")},
                        password.toUtf8() + '\n');
    QVERIFY2(r.code == 0, qPrintable(r.out));
    QVERIFY2(!r.out.contains(password), qPrintable(r.out));
    const orvane::DatabaseServerSettings s = orvane::DatabaseServerSetting(ws);
    QCOMPARE(s.Engine, QStringLiteral("postgresql"));
    QCOMPARE(s.Host, QStringLiteral("db.shop"));
    QCOMPARE(s.Port, QStringLiteral("5433"));
    QCOMPARE(s.Name, QStringLiteral("orvane"));
    QCOMPARE(orvane::DbPasswordSetting(ws), password);
    QCOMPARE(orvane::OutsideProgramSetting(ws, QStringLiteral("Calculator")), QStringLiteral("xcalc"));
    QVERIFY(!(QFileInfo(ws + QStringLiteral("/Orvane.ini")).permissions() & QFileDevice::ReadOther));
    QCOMPARE(orvane::ReadDsnFile(ws).DataFolder, data + u'/');
}

void TestMedium::serverFillsTheDataFolder()
{
    if (getuid() != 0)
        QSKIP("the server's setup runs as root");
    // The server set-up itself stands aside: a stand-in records how it was called.
    const QString record = path(QStringLiteral("setup-server"));
    const QString fake = medium_ + QStringLiteral("/server/scripts/setup-server");
    QFile f(fake);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write("#!/usr/bin/env bash\nprintf '%s\\n' \"$@\" >\"" + QFile::encodeName(record) + ".args\"\n"
            "cat >\"" + QFile::encodeName(record) + ".stdin\"\nenv >\"" + QFile::encodeName(record) + ".env\"\n");
    f.close();
    const QString programs = path(QStringLiteral("srv/server")), data = path(QStringLiteral("srv/share"));
    const QString password = QStringLiteral("s3;cr,et");
    const Run r = setup(QStringLiteral("server"), {QStringLiteral("--yes"), QStringLiteral("--programs"), programs,
                                                   QStringLiteral("--data"), data, QStringLiteral("--port"),
                                                   QStringLiteral("5439"), QStringLiteral("--password-stdin")},
                        password.toUtf8() + '\n');
    QVERIFY2(r.code == 0, qPrintable(r.out));
    QCOMPARE(readAll(record + QStringLiteral(".args")), QByteArray("--password-stdin\n--port\n5439\n"));
    QCOMPARE(readAll(record + QStringLiteral(".stdin")), password.toUtf8() + '\n');
    QVERIFY(!readAll(record + QStringLiteral(".env")).contains(password.toUtf8()));

    const orvane::DsnSettings dsn = orvane::ReadDsnFile(programs);
    QCOMPARE(dsn.SiteKind, QStringLiteral("S"));
    QCOMPARE(orvane::DatabaseServerSetting(programs).Port, QStringLiteral("5439"));
    QCOMPARE(orvane::DbPasswordSetting(programs), password);
    QVERIFY(QFileInfo(programs + QStringLiteral("/Mainpanel")).isExecutable());

    // A workstation refreshes from the data folder: programs and pictures alike.
    QVERIFY(QFileInfo(data + QStringLiteral("/Mainpanel")).isExecutable());
    const QString local = path(QStringLiteral("ws2"));
    QVERIFY(QDir().mkpath(local));
    const deploy::RefreshOutcome refreshed = deploy::RefreshPrograms(data, local);
    QVERIFY2(refreshed.ok, qPrintable(refreshed.failure));
    QVERIFY(QFileInfo::exists(local + QStringLiteral("/pic/登入畫面.jpg")));
    QVERIFY(QFileInfo(local + QStringLiteral("/Jobdesk")).isExecutable());
}

void TestMedium::singleMachine()
{
    const QString programs = path(QStringLiteral("one"));
    const Run r = setup(QStringLiteral("single"), {QStringLiteral("--yes"), QStringLiteral("--programs"), programs});
    QVERIFY2(r.code == 0, qPrintable(r.out));
    const orvane::DsnSettings dsn = orvane::ReadDsnFile(programs);
    QCOMPARE(dsn.SiteKind, QString());
    QCOMPARE(dsn.DataFolder, programs + u'/');
    QVERIFY(QFileInfo(programs + QStringLiteral("/Sysmaint")).isExecutable());
    QVERIFY(QFileInfo::exists(programs + QStringLiteral("/pic/Mainpanel.jpg")));
    QVERIFY(QFileInfo(programs + QStringLiteral("/Orvane.mdb")).size() > 0);
    // Again: the database stays as the shop left it.
    const QByteArray db = readAll(programs + QStringLiteral("/Orvane.mdb"));
    QCOMPARE(setup(QStringLiteral("single"), {QStringLiteral("--yes"), QStringLiteral("--programs"), programs}).code, 0);
    QCOMPARE(readAll(programs + QStringLiteral("/Orvane.mdb")), db);
    // An option of another edition is refused.
    QCOMPARE(setup(QStringLiteral("single"), {QStringLiteral("--yes"), QStringLiteral("--server"), QStringLiteral("x")}).code, 2);
}

QTEST_MAIN(TestMedium)
#include "tst_medium.moc"
