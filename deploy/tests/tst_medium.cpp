// The installation medium end to end: scripts/medium lays it out from this tree's
// programs; client/setup installs a workstation unattended over a data folder holding a
// database, and the workstation starts through Orvane up to Mainpanel's sign-in; a second
// run keeps the shop's settings; server/setup fills the data folder the workstations refresh
// from and hands the server set-up its password on standard input only; single/setup makes
// a one-machine installation. What a setup checks first (the port, the server's sign-in, a
// password for a new database, programs still running) refuses with nothing written; asked
// on a terminal, a second run proposes the installation's own answers.
#include "deploy/launcher/refresh.h"

#include "shared/core/session/dsn.h"
#include "shared/core/session/settings.h"
#include "shared/core/session/context.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>
#include <arpa/inet.h>
#include <csignal>
#include <netinet/in.h>
#include <poll.h>
#include <pty.h>
#include <sys/socket.h>
#include <sys/wait.h>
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

// A question of a setup and what the user types at it.
struct Answer {
    QString prompt;
    QString reply;
};

// Runs bash with args on a pseudo-terminal, as a technician would in a terminal window:
// each answer is typed once its question has appeared. out holds all the terminal showed.
Run onTerminal(const QStringList& args, const QList<Answer>& answers, const QString& xdg)
{
    QList<QByteArray> argBytes{QByteArrayLiteral("/bin/bash")}, envBytes;
    for (const QString& a : args)
        argBytes << a.toUtf8();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* gone : {"ORVANE_PROGRAM_DIR", "ORVANE_DB_PASSWORD", "DISPLAY", "WAYLAND_DISPLAY"})
        env.remove(QString::fromLatin1(gone));
    env.insert(QStringLiteral("XDG_DATA_HOME"), xdg);
    for (const QString& kv : env.toStringList())
        envBytes << kv.toUtf8();
    std::vector<char*> argv, envp;
    for (QByteArray& a : argBytes)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    for (QByteArray& e : envBytes)
        envp.push_back(e.data());
    envp.push_back(nullptr);

    Run r;
    int master = -1;
    const pid_t pid = forkpty(&master, nullptr, nullptr, nullptr);
    if (pid < 0)
        return r;
    if (pid == 0) {
        execve(argv[0], argv.data(), envp.data());
        _exit(127);
    }
    QByteArray seen;
    qsizetype from = 0;
    int next = 0;
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < 60000) {
        pollfd p{master, POLLIN, 0};
        if (poll(&p, 1, 100) > 0) {
            char buf[4096];
            const ssize_t n = read(master, buf, sizeof buf);
            if (n <= 0)
                break; // the setup ended
            seen.append(buf, n);
        }
        if (next < answers.size()) {
            const QByteArray prompt = answers[next].prompt.toUtf8();
            const qsizetype at = seen.indexOf(prompt, from);
            if (at >= 0) {
                from = at + prompt.size();
                const QByteArray typed = answers[next++].reply.toUtf8() + '\n';
                if (write(master, typed.constData(), size_t(typed.size())) != typed.size())
                    break;
            }
        }
    }
    int status = 0;
    if (waitpid(pid, &status, WNOHANG) == 0) {
        ::kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
        r.out = QStringLiteral("(timed out) ");
    }
    ::close(master);
    r.out += QString::fromUtf8(seen);
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

// A socket listening on a port of 127.0.0.1 that the system chose; ends with the object.
struct Listener {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    QString port;
    Listener()
    {
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof a;
        if (fd >= 0 && ::bind(fd, reinterpret_cast<sockaddr*>(&a), size) == 0 && ::listen(fd, 4) == 0
            && ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &size) == 0)
            port = QString::number(ntohs(a.sin_port));
    }
    ~Listener() { ::close(fd); }
};

// A port nothing listens on.
QString freePort()
{
    return Listener().port;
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
    Run asked(const QString& kind, const QList<Answer>& answers)
    {
        return onTerminal({medium_ + u'/' + kind + QStringLiteral("/setup")}, answers, path(QStringLiteral("xdg")));
    }
    // A stand-in for a program of the medium: records its arguments and standard input
    // beside record, then ends with code; the real one is put back by restore().
    void standIn(const QString& rel, const QString& record, int code = 0)
    {
        const QString file = medium_ + u'/' + rel;
        if (!QFileInfo::exists(file + QStringLiteral(".real")))
            QVERIFY(QFile::rename(file, file + QStringLiteral(".real")));
        QFile::remove(file);
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("#!/usr/bin/env bash\nprintf '%s\\n' \"$@\" >\"" + QFile::encodeName(record) + ".args\"\n"
                "cat >\"" + QFile::encodeName(record) + ".stdin\"\nenv >\"" + QFile::encodeName(record) + ".env\"\n"
                "exit " + QByteArray::number(code) + "\n");
        f.close();
        QVERIFY(f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
    }
    void restore(const QString& rel)
    {
        const QString file = medium_ + u'/' + rel;
        if (QFileInfo::exists(file + QStringLiteral(".real"))) {
            QFile::remove(file);
            QVERIFY(QFile::rename(file + QStringLiteral(".real"), file));
        }
    }

private slots:
    void initTestCase();
    void layout();
    void workstationStartsThroughLauncher();
    void secondRunKeepsSettings();
    void workstationOfAServer();
    void refusedBeforeAnythingIsWritten_data();
    void refusedBeforeAnythingIsWritten();
    void workstationSignsInFirst();
    void askedAgainProposesTheInstallation();
    void runningProgramsAreNotReplaced();
    void serverFillsTheDataFolder();
    void serverRefusalsWriteNothing();
    void singleMachine();
    void packageBringsWhatTheSetupsUse();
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
                                                   QStringLiteral("--data"), data, QStringLiteral("--server"),
                                                   QStringLiteral("none")});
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
    // The sign-in stands aside (no server here): it is handed the server and the password.
    const QString record = path(QStringLiteral("signin"));
    const QString tool = QStringLiteral("server/build/bin/orvane-createdb");
    standIn(tool, record);
    const Run r = setup(QStringLiteral("client"), {QStringLiteral("--yes"), QStringLiteral("--programs"), ws,
                                                   QStringLiteral("--server"), QStringLiteral("db.shop"),
                                                   QStringLiteral("--port"), QStringLiteral("5433"),
                                                   QStringLiteral("--password-stdin")},
                        password.toUtf8() + '\n');
    restore(tool);
    QVERIFY2(r.code == 0, qPrintable(r.out));
    QVERIFY2(!r.out.contains(password), qPrintable(r.out));
    QCOMPARE(readAll(record + QStringLiteral(".args")),
             QByteArray("--sign-in\n--server\ndb.shop\n5433\norvane\norvane\n--password-stdin\n"));
    QCOMPARE(readAll(record + QStringLiteral(".stdin")), password.toUtf8() + '\n');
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

void TestMedium::refusedBeforeAnythingIsWritten_data()
{
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QString>("said");
    const QString data = path(QStringLiteral("share"));
    QTest::newRow("no server") << QStringList{QStringLiteral("--data"), data} << QStringLiteral("請提供資料庫伺服器（--server）");
    for (const char* port : {"99999", "0", "54x"})
        QTest::newRow(port) << QStringList{QStringLiteral("--data"), data, QStringLiteral("--server"), QStringLiteral("db.shop"),
                                           QStringLiteral("--port"), QString::fromLatin1(port)}
                            << QStringLiteral("埠號必須是 1 到 65535 的數字，不是「%1」").arg(QLatin1String(port));
}

void TestMedium::refusedBeforeAnythingIsWritten()
{
    QFETCH(QStringList, options);
    QFETCH(QString, said);
    const QString ws = path(QStringLiteral("refused"));
    const Run r = setup(QStringLiteral("client"), QStringList{QStringLiteral("--yes"), QStringLiteral("--programs"), ws} + options);
    QCOMPARE(r.code, 1);
    QVERIFY2(r.out.contains(said), qPrintable(r.out));
    QVERIFY(!QFileInfo::exists(ws));
}

void TestMedium::workstationSignsInFirst()
{
    // A server that does not answer: said with the reason, nothing installed.
    const QString ws = path(QStringLiteral("unreached")), port = freePort();
    QVERIFY(!port.isEmpty());
    const Run r = setup(QStringLiteral("client"), {QStringLiteral("--yes"), QStringLiteral("--programs"), ws,
                                                   QStringLiteral("--data"), path(QStringLiteral("share")),
                                                   QStringLiteral("--server"), QStringLiteral("127.0.0.1"),
                                                   QStringLiteral("--port"), port, QStringLiteral("--password-stdin")},
                        "secret\n");
    QCOMPARE(r.code, 1);
    QVERIFY2(r.out.contains(QStringLiteral("無法登入資料庫伺服器 127.0.0.1（埠號 %1").arg(port))
                 && r.out.contains(QStringLiteral("資料庫伺服器沒有回應")) && r.out.contains(QStringLiteral("沒有安裝任何東西")),
             qPrintable(r.out));
    QVERIFY(!QFileInfo::exists(ws));
}

void TestMedium::askedAgainProposesTheInstallation()
{
    const QString data = path(QStringLiteral("share")), ws = path(QStringLiteral("ws"));
    // A new workstation asked on a terminal: no server proposed, the port's proposal shown
    // and checked.
    const QString other = path(QStringLiteral("asked"));
    Run r = asked(QStringLiteral("client"), {{QStringLiteral("程式資料夾 ["), other},
                                            {QStringLiteral("資料夾（伺服器分享的資料夾）："), data},
                                            {QStringLiteral("資料庫伺服器（名稱或位址）："), QStringLiteral("db.shop")},
                                            {QStringLiteral("資料庫伺服器的埠號 [5432]："), QStringLiteral("99999")}});
    QVERIFY2(r.code == 1 && r.out.contains(QStringLiteral("不是「99999」")), qPrintable(r.out));
    QVERIFY(!QFileInfo::exists(other));

    // Over the workstation installed: every Enter takes its own answers.
    const QString record = path(QStringLiteral("signin-again"));
    const QString tool = QStringLiteral("server/build/bin/orvane-createdb");
    standIn(tool, record);
    const QByteArray ini = readAll(ws + QStringLiteral("/Orvane.ini"));
    r = asked(QStringLiteral("client"), {{QStringLiteral("程式資料夾 [%1]：").arg(ws), QString()},
                                        {QStringLiteral("資料夾（伺服器分享的資料夾） [%1]：").arg(data), QString()},
                                        {QStringLiteral("資料庫伺服器（名稱或位址） [db.shop]："), QString()},
                                        {QStringLiteral("資料庫伺服器的埠號 [5433]："), QString()},
                                        {QStringLiteral("資料庫密碼（直接按 Enter 沿用目前的設定）："), QString()},
                                        {QStringLiteral("現在啟動 Orvane？(Y/n)："), QStringLiteral("n")}});
    restore(tool);
    QVERIFY2(r.code == 0, qPrintable(r.out));
    QCOMPARE(readAll(ws + QStringLiteral("/Orvane.ini")), ini);
    // The kept password signs in.
    QCOMPARE(readAll(record + QStringLiteral(".stdin")), QStringLiteral("p,a;ss=\"w\\d\"台\n").toUtf8());
}

void TestMedium::runningProgramsAreNotReplaced()
{
    const QString ws = path(QStringLiteral("ws"));
    // A program of the installation still open (a stand-in that waits).
    const QString program = ws + QStringLiteral("/Waiting");
    QVERIFY(QFile::copy(QStringLiteral("/bin/sleep"), program));
    QProcess open;
    open.start(program, {QStringLiteral("60")});
    QVERIFY(open.waitForStarted());
    const QByteArray mainpanel = readAll(ws + QStringLiteral("/Mainpanel"));
    QFile::remove(ws + QStringLiteral("/Jobdesk"));
    const Run r = setup(QStringLiteral("client"), {QStringLiteral("--yes"), QStringLiteral("--programs"), ws,
                                                   QStringLiteral("--server"), QStringLiteral("none")});
    open.kill();
    open.waitForFinished();
    QFile::remove(program);
    QCOMPARE(r.code, 1);
    QVERIFY2(r.out.contains(QStringLiteral("程式資料夾中的程式仍在執行：%1").arg(program)) && r.out.contains(QStringLiteral("完全退出軟體")),
             qPrintable(r.out));
    QVERIFY(!QFileInfo::exists(ws + QStringLiteral("/Jobdesk")));
    QCOMPARE(orvane::DatabaseServerSetting(ws).Host, QStringLiteral("db.shop"));
    QCOMPARE(readAll(ws + QStringLiteral("/Mainpanel")), mainpanel);
}

void TestMedium::serverFillsTheDataFolder()
{
    if (getuid() != 0)
        QSKIP("the server's setup runs as root");
    // The server set-up itself stands aside: a stand-in records how it was called.
    const QString record = path(QStringLiteral("setup-server"));
    const QString serverSetup = QStringLiteral("server/scripts/setup-server");
    standIn(serverSetup, record);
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
    QVERIFY(readAll(record + QStringLiteral(".env")).contains("\nORVANE_SETUP_LANG=zh_TW\n")); // it speaks Chinese
    // The last words: who may run the server's copy, and how to share the data folder.
    QVERIFY2(r.out.contains(QStringLiteral("伺服器上的程式只供 root 使用"))
                 && r.out.contains(QStringLiteral("「%1 192.168.1.0/24(ro,root_squash)」").arg(data))
                 && r.out.contains(QStringLiteral("「path = %1」與「read only = yes」").arg(data)),
             qPrintable(r.out));

    const orvane::DsnSettings dsn = orvane::ReadDsnFile(programs);
    QCOMPARE(dsn.SiteKind, QStringLiteral("S"));
    QCOMPARE(orvane::DatabaseServerSetting(programs).Port, QStringLiteral("5439"));
    QCOMPARE(orvane::DbPasswordSetting(programs), password);
    QVERIFY(QFileInfo(programs + QStringLiteral("/Mainpanel")).isExecutable());

    // The server's copy is root's: started by another user, its unreadable Orvane.ini is
    // said as such (not a database file missing from the program folder).
    {
        QVERIFY(QFile::setPermissions(root_.path(), QFileDevice::Permissions(0x7755)));
        QVERIFY(QFile::setPermissions(path(QStringLiteral("srv")), QFileDevice::Permissions(0x7755)));
        QTemporaryDir runtime;
        QVERIFY(QFile::setPermissions(runtime.path(), QFileDevice::Permissions(0x7777)));
        QProcess other;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove(QStringLiteral("ORVANE_PROGRAM_DIR"));
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
        env.insert(QStringLiteral("HOME"), runtime.path());
        other.setProcessEnvironment(env);
        other.setProcessChannelMode(QProcess::MergedChannels);
        other.start(QStringLiteral("setpriv"), {QStringLiteral("--reuid=65534"), QStringLiteral("--regid=65534"),
                                                QStringLiteral("--clear-groups"), programs + QStringLiteral("/Mainpanel")});
        QVERIFY(other.waitForFinished(120000));
        const QString said = QString::fromUtf8(other.readAll());
        QFile::setPermissions(root_.path(), QFileDevice::Permissions(0x7700));
        QCOMPARE(other.exitCode(), 1);
        QVERIFY2(said.contains(QStringLiteral("msgBox: critical [Mainpanel] 無法讀取設定檔 %1/Orvane.ini（權限不足）").arg(programs)),
                 qPrintable(said));
    }

    // A workstation refreshes from the data folder: programs and pictures alike.
    QVERIFY(QFileInfo(data + QStringLiteral("/Mainpanel")).isExecutable());
    const QString local = path(QStringLiteral("ws2"));
    QVERIFY(QDir().mkpath(local));
    const deploy::RefreshOutcome refreshed = deploy::RefreshPrograms(data, local);
    QVERIFY2(refreshed.ok, qPrintable(refreshed.failure));
    QVERIFY(QFileInfo::exists(local + QStringLiteral("/pic/登入畫面.jpg")));
    QVERIFY(QFileInfo(local + QStringLiteral("/Jobdesk")).isExecutable());

    // Asked again on a terminal: Enter takes the installation's folder, share and port, and
    // its password goes to the server set-up.
    QFile::remove(record + QStringLiteral(".stdin"));
    const Run again = asked(QStringLiteral("server"), {{QStringLiteral("程式資料夾 [%1]：").arg(programs), QString()},
                                                      {QStringLiteral(" [%1]：").arg(data), QString()},
                                                      {QStringLiteral("資料庫伺服器的埠號 [5439]："), QString()},
                                                      {QStringLiteral("資料庫密碼（直接按 Enter 沿用目前的設定）："), QString()}});
    QVERIFY2(again.code == 0, qPrintable(again.out));
    QCOMPARE(readAll(record + QStringLiteral(".stdin")), password.toUtf8() + '\n');

    // The server set-up refusing a wrong password: the setup writes nothing of it.
    standIn(serverSetup, record, 3);
    const Run wrong = setup(QStringLiteral("server"), {QStringLiteral("--yes"), QStringLiteral("--programs"), programs,
                                                       QStringLiteral("--password-stdin")},
                            "wrong\n");
    restore(serverSetup);
    QCOMPARE(wrong.code, 1);
    QVERIFY2(wrong.out.contains(QStringLiteral("沒有安裝程式")), qPrintable(wrong.out));
    QCOMPARE(orvane::DbPasswordSetting(programs), password);
}

void TestMedium::serverRefusalsWriteNothing()
{
    if (getuid() != 0)
        QSKIP("the server's setup runs as root");
    const QString programs = path(QStringLiteral("srv2/server")), data = path(QStringLiteral("srv2/share"));
    const QStringList options{QStringLiteral("--yes"), QStringLiteral("--programs"), programs, QStringLiteral("--data"), data,
                              QStringLiteral("--port")};
    // A new database without a password: the manual's default is never taken.
    const QString record = path(QStringLiteral("setup-server-unasked"));
    standIn(QStringLiteral("server/scripts/setup-server"), record);
    Run r = setup(QStringLiteral("server"), options + QStringList{freePort()});
    restore(QStringLiteral("server/scripts/setup-server"));
    QCOMPARE(r.code, 1);
    QVERIFY2(r.out.contains(QStringLiteral("請提供資料庫密碼（--password-stdin）")), qPrintable(r.out));
    QVERIFY(!QFileInfo::exists(record + QStringLiteral(".args")));
    QVERIFY(!QFileInfo::exists(path(QStringLiteral("srv2"))));

    // A port another program listens on: the real server set-up refuses before it changes
    // anything, and nothing is installed.
    const Listener other;
    const QString port = other.port;
    QVERIFY(!port.isEmpty());
    r = setup(QStringLiteral("server"), options + QStringList{port, QStringLiteral("--password-stdin")}, "secret\n");
    QCOMPARE(r.code, 1);
    QVERIFY2(r.out.contains(QStringLiteral("沒有做任何變更")) && r.out.contains(QStringLiteral("埠號 %1 已被其他程式").arg(port)),
             qPrintable(r.out));
    QVERIFY(!QFileInfo::exists(path(QStringLiteral("srv2"))));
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
    // One menu entry per installation, each named by its folder once there are several.
    const QString apps = path(QStringLiteral("xdg/applications/"));
    QStringList entries = QDir(apps).entryList({QStringLiteral("orvane*.desktop")}, QDir::Files, QDir::Name);
    QVERIFY2(entries.size() >= 2, qPrintable(entries.join(u' ')));
    QSet<QString> names;
    for (const QString& e : entries) {
        QString folder, name;
        for (const QString& line : QString::fromUtf8(readAll(apps + e)).split(u'\n')) {
            if (line.startsWith(QLatin1String("Path=")))
                folder = line.mid(5);
            else if (line.startsWith(QLatin1String("Name=")))
                name = line.mid(5);
        }
        QCOMPARE(name, QStringLiteral("Orvane（%1）").arg(folder));
        names << folder;
    }
    QCOMPARE(names.size(), entries.size());
    QVERIFY(names.contains(programs) && names.contains(path(QStringLiteral("ws"))));
    // An option of another edition is refused.
    QCOMPARE(setup(QStringLiteral("single"), {QStringLiteral("--yes"), QStringLiteral("--server"), QStringLiteral("x")}).code, 2);
}

void TestMedium::packageBringsWhatTheSetupsUse()
{
    // A tree of stand-ins (small programs of the system), so that the package is made in a
    // moment: what matters is what it depends on.
    const QString tree = path(QStringLiteral("tree")), bin = tree + QStringLiteral("/bin");
    QVERIFY(QDir().mkpath(bin));
    for (const char* p : {"Mainpanel", "Orvane", "Install", "orvane-createdb"})
        QVERIFY(QFile::copy(QStringLiteral("/bin/true"), bin + u'/' + QLatin1String(p)));
    const auto write = [](const QString& file, const QByteArray& text, bool program) {
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(text);
        f.close();
        if (program)
            QVERIFY(f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
    };
    write(bin + QStringLiteral("/orvane-pictures"), "#!/bin/sh\nmkdir -p \"$1/pic\" && : >\"$1/pic/Mainpanel.jpg\"\n", true);
    write(tree + QStringLiteral("/shipped-programs.txt"), "Mainpanel\nOrvane\n", false);
    write(tree + QStringLiteral("/CMakeCache.txt"), "CMAKE_PROJECT_VERSION:STATIC=1.2.3\n", false);
    const QString out = path(QStringLiteral("packaged"));
    const Run r = run(QStringLiteral("/bin/bash"), {kSource + QStringLiteral("/scripts/medium"), out, QStringLiteral("--tree"), tree,
                                                    QStringLiteral("--package")});
    QVERIFY2(r.code == 0, qPrintable(r.out));
    const QStringList debs = QDir(out).entryList({QStringLiteral("orvane_1.2.3_*.deb")});
    QCOMPARE(debs.size(), 1);
    const Run fields = run(QStringLiteral("dpkg-deb"), {QStringLiteral("-f"), out + u'/' + debs[0], QStringLiteral("Depends"),
                                                         QStringLiteral("Recommends")});
    QCOMPARE(fields.code, 0);
    const QString depends = fields.out.section(QStringLiteral("Depends: "), 1).section(u'\n', 0, 0);
    const QString recommends = fields.out.section(QStringLiteral("Recommends: "), 1).section(u'\n', 0, 0);
    // A terminal the menu's setups ask in, and Sysmaint's pg_dump for a server's backup.
    QVERIFY2(depends.contains(QStringLiteral("xterm | x-terminal-emulator")) && depends.contains(QStringLiteral("postgresql-client")),
             qPrintable(depends));
    // Every package the server set-up installs at run time is named beforehand.
    const QString serverSetup = QString::fromUtf8(readAll(medium_ + QStringLiteral("/server/scripts/setup-server")));
    const QRegularExpression installs(QStringLiteral("apt-get install .*--no-install-recommends ([a-z0-9.+-]+)"));
    int named = 0;
    for (auto m = installs.globalMatch(serverSetup); m.hasNext(); ++named) {
        const QString package = m.next().captured(1);
        QVERIFY2(QRegularExpression(QStringLiteral("(^|, )%1(,|$)").arg(package)).match(recommends).hasMatch(),
                 qPrintable(package + QStringLiteral(" not in: ") + recommends));
    }
    QCOMPARE(named, 2); // postgresql, python3
}

QTEST_MAIN(TestMedium)
#include "tst_medium.moc"
