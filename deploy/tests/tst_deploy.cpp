// The launcher and the installer menu: which files are programs, the refresh of a
// workstation's folder with staging and the retry after a failure, when a start refreshes,
// the launcher as a process, and the menu's colours and starts.
#include "deploy/install/frminstall.h"
#include "deploy/launcher/launcher.h"
#include "deploy/launcher/refresh.h"

#include "platform/process/process.h"
#include "shared/core/session/dsn.h"
#include "shared/testing/controls.h"
#include "shared/testing/msgresponder.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QtTest>
#include <chrono>
#include <fcntl.h>
#include <future>
#include <sys/stat.h>
#include <unistd.h>

using testing::MsgResponder;

namespace {

const QDateTime kOld(QDate(2026, 1, 5), QTime(9, 0, 0));
const QDateTime kNew(QDate(2026, 3, 1), QTime(9, 0, 0));

// A small file of the given kind with that modification time.
void put(const QString& path, const QByteArray& bytes, const QDateTime& time = kNew,
         QFileDevice::Permissions perms = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
    f.flush(); // before the time is set: a later write would stamp it anew
    f.setPermissions(perms);
    QVERIFY(f.setFileTime(time, QFileDevice::FileModificationTime));
}
const QByteArray kElf = QByteArray("\x7f" "ELF") + "\x02\x01\x01 a program";

void stamp(const QString& path, const QDateTime& time)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadWrite));
    QVERIFY(f.setFileTime(time, QFileDevice::FileModificationTime));
}

QColor colourOf(QLabel* l) { return l->palette().color(QPalette::WindowText); }

int startsLogged(const QString& program)
{
    QFile f(program + QStringLiteral(".log"));
    return f.open(QIODevice::ReadOnly) ? int(f.readAll().count('\n')) : 0;
}

// What the refresh left of its staging in the program folder.
QStringList stagedLeft(const QString& folder)
{
    return QDir(folder).entryList({QStringLiteral(".refresh-*")}, QDir::AllEntries | QDir::Hidden | QDir::System);
}

// Every file of a folder and its pic/: name, size and modification time.
QStringList filesOf(const QString& folder)
{
    QStringList out;
    for (const QString& sub : {QString(), QStringLiteral("/pic")})
        for (const QFileInfo& i : QDir(folder + sub).entryInfoList(QDir::Files | QDir::Hidden))
            out << QStringLiteral("%1%2 %3 %4").arg(sub, i.fileName()).arg(i.size()).arg(i.lastModified().toString(Qt::ISODate));
    return out;
}

bool worldWritable(const QString& path) { return QFileInfo(path).permissions() & QFileDevice::WriteOther; }

// The refresh with a time limit: a FIFO that it opened would hold it for ever. On a timeout
// the FIFOs of the data folder's pic/ are opened for writing and closed again, which lets the
// refresh go on, and the test fails.
deploy::RefreshOutcome refreshWithin(const QString& data, const QString& local, std::chrono::seconds limit, bool* timedOut)
{
    auto run = std::async(std::launch::async, [&] { return deploy::RefreshPrograms(data, local); });
    *timedOut = run.wait_for(limit) == std::future_status::timeout;
    while (run.wait_for(std::chrono::milliseconds(100)) == std::future_status::timeout) {
        for (const QFileInfo& f : QDir(data + QStringLiteral("/pic")).entryInfoList(QDir::System)) {
            const int fd = ::open(QFile::encodeName(f.filePath()).constData(), O_WRONLY | O_NONBLOCK);
            if (fd >= 0)
                ::close(fd);
        }
    }
    return run.get();
}

// A data folder as a release leaves it and a workstation's folder with older programs.
struct Folders {
    QTemporaryDir root;
    QString data = root.filePath(QStringLiteral("data"));
    QString local = root.filePath(QStringLiteral("my programs"));
    Folders(bool pictures = true)
    {
        put(data + QStringLiteral("/Mainpanel"), kElf);
        put(data + QStringLiteral("/Jobdesk"), kElf);
        put(data + QStringLiteral("/Orvane"), kElf);
        put(data + QStringLiteral("/Orvane.mdb"), "SQLite format 3");
        put(data + QStringLiteral("/Orvane.DSN"), "[ODBC]\r\n");
        put(data + QStringLiteral("/readme.txt"), "text");
        if (pictures) {
            put(data + QStringLiteral("/pic/a.png"), "png", kNew, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
            put(data + QStringLiteral("/pic/sub/b.png"), "png");
        }
        put(local + QStringLiteral("/Mainpanel"), "old", kOld);
        put(local + QStringLiteral("/Orvane.DSN"),
            orvane::DsnFileText(QDir::toNativeSeparators(data) + QDir::separator()).toLatin1(), kOld);
    }
};

} // namespace

class TestDeploy : public QObject {
    Q_OBJECT

private slots:
    void programFiles_data();
    void programFiles();
    void refreshCopiesProgramsAndPictures();
    void failedRefreshLeavesOldPrograms();
    void targetThatCannotTakeItsFile_data();
    void targetThatCannotTakeItsFile();
    void programLeftOpen_data();
    void programLeftOpen();
    void whatTheShareHolds_data();
    void whatTheShareHolds();
    void dataFolderWithoutPictures();
    void whenAStartRefreshes_data();
    void whenAStartRefreshes();
    void mainpanelMissing();
    void launcherProcess();
    void secondLauncherEnds();
    void installerMenu();
};

void TestDeploy::programFiles_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("windows");
    for (auto [n, w] : {std::pair{"Tool.exe", true}, {"Setup.EXE", false}, {"Toolexe", true}, {"Orvane.exe", false},
                        {"Mainpanel.Exe", false}})
        QTest::newRow(n) << QString::fromLatin1(n) << w;
}

void TestDeploy::programFiles()
{
    QFETCH(QString, name);
    QFETCH(bool, windows);
    QCOMPARE(deploy::IsWindowsProgramName(name), windows);

    // Here by content: an ELF file is a program, the launcher's own file is not.
    QTemporaryDir d;
    put(d.filePath(QStringLiteral("Tool")), kElf);
    put(d.filePath(QStringLiteral("Orvane")), kElf);
    put(d.filePath(QStringLiteral("notes.txt")), "text");
    put(d.filePath(QStringLiteral("Orvane.DSN")), "[ODBC]");
    put(d.filePath(QStringLiteral("Orvane.mdb")), "SQLite format 3");
    QVERIFY(deploy::IsProgramFile(QFileInfo(d.filePath(QStringLiteral("Tool")))));
    for (const char* n : {"Orvane", "notes.txt", "Orvane.DSN", "Orvane.mdb"})
        QVERIFY2(!deploy::IsProgramFile(QFileInfo(d.filePath(QString::fromLatin1(n)))), n);
    // The reader of older Access files lies in the program folder and goes along with it.
    QVERIFY(deploy::IsProgramFile(QFileInfo(proc::programFile(QStringLiteral("Jetread")))));
}

void TestDeploy::refreshCopiesProgramsAndPictures()
{
    Folders f;
    QVERIFY(deploy::DataFolderIsNewer(f.data, f.local));
    QStringList named;
    const deploy::RefreshOutcome r = deploy::RefreshPrograms(f.data, f.local, [&](const QString& n) { named << n; });
    QVERIFY2(r.ok, qPrintable(r.failure));
    QCOMPARE(named, QStringList({"Jobdesk", "Mainpanel", "a.png"}));
    for (const char* n : {"Mainpanel", "Jobdesk", "pic/a.png"}) {
        const QFileInfo i(f.local + u'/' + QString::fromLatin1(n));
        QVERIFY2(i.isFile(), n);
        QCOMPARE(i.lastModified(), kNew);
    }
    QVERIFY(QFileInfo(f.local + QStringLiteral("/Mainpanel")).isExecutable());
    QCOMPARE(QFile(f.local + QStringLiteral("/Mainpanel")).size(), kElf.size());
    for (const char* n : {"Orvane", "Orvane.mdb", "readme.txt", "pic/sub"})
        QVERIFY2(!QFileInfo::exists(f.local + u'/' + QString::fromLatin1(n)), n);
    QCOMPARE(QFileInfo(f.local + QStringLiteral("/Orvane.DSN")).lastModified(), kOld); // the local DSN stays
    QVERIFY(stagedLeft(f.local).isEmpty());
    QVERIFY(!deploy::DataFolderIsNewer(f.data, f.local)); // the next start does not refresh
}

void TestDeploy::failedRefreshLeavesOldPrograms()
{
    Folders f;
    put(f.data + QStringLiteral("/pic/z.png"), "png");
    // The last file cannot be staged: it is gone from the share by the time it is copied.
    const deploy::RefreshOutcome r = deploy::RefreshPrograms(f.data, f.local, [&](const QString& n) {
        if (n == QLatin1String("z.png"))
            QFile::remove(f.data + QStringLiteral("/pic/z.png"));
    });
    QVERIFY(!r.ok);
    QCOMPARE(QFileInfo(f.local + QStringLiteral("/Mainpanel")).lastModified(), kOld);
    QVERIFY(!QFileInfo::exists(f.local + QStringLiteral("/Jobdesk")));
    QVERIFY(!QFileInfo::exists(f.local + QStringLiteral("/pic/a.png")));
    QVERIFY(stagedLeft(f.local).isEmpty());
    QVERIFY(deploy::DataFolderIsNewer(f.data, f.local)); // the next start refreshes again

    // The window shows the four-line message and the launcher goes no further (the share
    // has lost its pictures meanwhile).
    QVERIFY(QDir(f.data + QStringLiteral("/pic")).removeRecursively());
    MsgResponder boxes;
    boxes.expect(deploy::RefreshFailedText());
    QVERIFY(!deploy::RefreshWorkstation(f.data, f.local));
    QCOMPARE(boxes.last().title, QStringLiteral("發生錯誤"));
    QCOMPARE(boxes.last().icon, QStringLiteral("critical"));
    QCOMPARE(deploy::RefreshFailedText().count(QStringLiteral("\r\n")), 3);
}

// A refresh that could put some files in place but not all puts none: every target is
// checked before the first rename.
void TestDeploy::targetThatCannotTakeItsFile_data()
{
    QTest::addColumn<QString>("inTheWay"); // in the program folder
    QTest::addColumn<bool>("asFolder");
    QTest::newRow("a file pic where the folder goes") << "pic" << false;
    QTest::newRow("a folder where Mainpanel goes, after the others") << "Mainpanel" << true;
    QTest::newRow("a folder where a picture goes") << "pic/a.png" << true;
}

void TestDeploy::targetThatCannotTakeItsFile()
{
    QFETCH(QString, inTheWay);
    QFETCH(bool, asFolder);
    Folders f;
    const QString path = f.local + u'/' + inTheWay;
    QFile::remove(path);
    if (asFolder)
        QVERIFY(QDir().mkpath(path));
    else
        put(path, "not a folder");
    const QStringList before = filesOf(f.local);
    const deploy::RefreshOutcome r = deploy::RefreshPrograms(f.data, f.local);
    QVERIFY(!r.ok);
    QCOMPARE(filesOf(f.local), before); // Jobdesk not put in place either
    QVERIFY(stagedLeft(f.local).isEmpty());
}

// A program of the suite left open: here its file could be renamed over while it runs, so
// the refresh must notice it and fail as a copy refused by a file in use does.
void TestDeploy::programLeftOpen_data()
{
    QTest::addColumn<bool>("fromData"); // run from the data folder instead of the program folder
    QTest::addColumn<QString>("program");
    QTest::addColumn<bool>("replaced");  // its file removed and made anew since it started
    QTest::addColumn<bool>("refreshes");
    QTest::newRow("Mainpanel open") << false << "Mainpanel" << false << false;
    QTest::newRow("Jobdesk open, its file replaced since") << false << "Jobdesk" << true << false;
    QTest::newRow("a program open from the data folder") << true << "Tool" << false << true;
}

void TestDeploy::programLeftOpen()
{
    QFETCH(bool, fromData);
    QFETCH(QString, program);
    QFETCH(bool, replaced);
    QFETCH(bool, refreshes);
    Folders f;
    const QString file = (fromData ? f.data : f.local) + u'/' + program;
    QFile::remove(file);
    QVERIFY(QFile::copy(QStringLiteral(DEPLOY_PROBE), file));
    stamp(file, kOld);
    QProcess open;
    open.start(file, {QStringLiteral("--stay")});
    const auto stop = qScopeGuard([&] {
        open.kill();
        open.waitForFinished(20000);
    });
    QVERIFY(open.waitForStarted(20000));
    QVERIFY(QTest::qWaitFor([&] { return startsLogged(file) == 1; }, 20000));
    if (replaced) {
        QVERIFY(QFile::remove(file));
        put(file, kElf + " an older build", kOld);
    }
    const QStringList before = filesOf(f.local);

    MsgResponder boxes;
    if (!refreshes)
        boxes.expect(deploy::RefreshFailedText());
    QCOMPARE(deploy::RefreshWorkstation(f.data, f.local), refreshes);
    QVERIFY(stagedLeft(f.local).isEmpty());
    QCOMPARE(deploy::DataFolderIsNewer(f.data, f.local), !refreshes); // tried again at the next start
    if (refreshes)
        return;
    QCOMPARE(boxes.last().title, QStringLiteral("發生錯誤"));
    QCOMPARE(filesOf(f.local), before);
}

// What a share may hold besides a release: each case refreshes within a time limit and
// then looks at one file of the program folder.
void TestDeploy::whatTheShareHolds_data()
{
    QTest::addColumn<QString>("file");      // in the program folder
    QTest::addColumn<QString>("sameAs");    // the data folder's file it must hold; empty: absent
    QTest::addColumn<bool>("executable");   // by its owner
    QTest::newRow("stray Mainpanel.new") << "Mainpanel" << "Mainpanel" << true;
    QTest::newRow("program without executable bits") << "Mainpanel" << "Mainpanel" << true;
    QTest::newRow("program with mode 0777") << "Jobdesk" << "Jobdesk" << true;
    QTest::newRow("picture with mode 0777") << "pic/open.png" << "pic/open.png" << false;
    QTest::newRow("FIFO in pic") << "pic/fifo" << "" << false;
    QTest::newRow("link to /dev/zero in pic") << "pic/zero" << "" << false;
    QTest::newRow("link to a file of the workstation in pic") << "pic/mine.txt" << "" << false;
}

void TestDeploy::whatTheShareHolds()
{
    QFETCH(QString, file);
    QFETCH(QString, sameAs);
    QFETCH(bool, executable);
    Folders f;
    const QString row = QString::fromLatin1(QTest::currentDataTag());
    const auto all = QFileDevice::Permissions(0x7777);
    if (row == QLatin1String("stray Mainpanel.new")) {
        // An older build left beside the release, still an ELF file.
        put(f.data + QStringLiteral("/Mainpanel.new"), kElf + " stray", kOld);
    } else if (row == QLatin1String("program without executable bits")) {
        QVERIFY(QFile::setPermissions(f.data + QStringLiteral("/Mainpanel"), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                                                   QFileDevice::ReadGroup | QFileDevice::ReadOther));
    } else if (row == QLatin1String("program with mode 0777")) {
        QVERIFY(QFile::setPermissions(f.data + QStringLiteral("/Jobdesk"), all));
    } else if (row == QLatin1String("picture with mode 0777")) {
        put(f.data + QStringLiteral("/pic/open.png"), "png", kNew, all);
    } else if (row == QLatin1String("FIFO in pic")) {
        QCOMPARE(::mkfifo(QFile::encodeName(f.data + QStringLiteral("/pic/fifo")).constData(), 0666), 0);
    } else if (row == QLatin1String("link to /dev/zero in pic")) {
        QVERIFY(QFile::link(QStringLiteral("/dev/zero"), f.data + QStringLiteral("/pic/zero")));
    } else if (row == QLatin1String("link to a file of the workstation in pic")) {
        put(f.root.filePath(QStringLiteral("home/private.txt")), "private");
        QVERIFY(QFile::link(f.root.filePath(QStringLiteral("home/private.txt")), f.data + QStringLiteral("/pic/mine.txt")));
    }
    bool timedOut = false;
    const deploy::RefreshOutcome r = refreshWithin(f.data, f.local, std::chrono::seconds(20), &timedOut);
    QVERIFY(!timedOut);
    QVERIFY2(r.ok, qPrintable(r.failure));

    const QString local = f.local + u'/' + file;
    if (sameAs.isEmpty()) {
        QVERIFY(!QFileInfo::exists(local) && !QFileInfo(local).isSymLink());
    } else {
        QFile mine(local), theirs(f.data + u'/' + sameAs);
        QVERIFY(mine.open(QIODevice::ReadOnly) && theirs.open(QIODevice::ReadOnly));
        QCOMPARE(mine.readAll(), theirs.readAll());
        QCOMPARE(QFileInfo(local).lastModified(), QFileInfo(theirs).lastModified());
        QCOMPARE(bool(QFileInfo(local).permissions() & QFileDevice::ExeOwner), executable);
        QVERIFY(!worldWritable(local));
    }
    QVERIFY(QFileInfo(f.local + QStringLiteral("/pic/a.png")).isFile());
    QVERIFY(stagedLeft(f.local).isEmpty());
    QVERIFY(!deploy::DataFolderIsNewer(f.data, f.local)); // and the next start does not refresh
}

void TestDeploy::dataFolderWithoutPictures()
{
    Folders f(false);
    const deploy::RefreshOutcome r = deploy::RefreshPrograms(f.data, f.local);
    QVERIFY(!r.ok);
    QCOMPARE(QFileInfo(f.local + QStringLiteral("/Mainpanel")).lastModified(), kNew);
    QVERIFY(QFileInfo::exists(f.local + QStringLiteral("/Jobdesk")));
    QVERIFY(!QFileInfo::exists(f.local + QStringLiteral("/pic")));
}

void TestDeploy::whenAStartRefreshes_data()
{
    QTest::addColumn<QString>("site");
    QTest::addColumn<QDateTime>("local");
    QTest::addColumn<bool>("dataMainpanel");
    QTest::addColumn<bool>("refresh");
    QTest::addColumn<int>("dataExtraMs"); // the share keeps finer times than the workstation
    QTest::newRow("no DSN") << "" << kOld << true << false << 0;
    QTest::newRow("server") << "S" << kOld << true << false << 0;
    QTest::newRow("lower-case c") << "c" << kOld << true << false << 0;
    QTest::newRow("equal times") << "C" << kNew << true << false << 0;
    QTest::newRow("local newer") << "C" << kNew.addDays(1) << true << false << 0;
    QTest::newRow("data newer") << "C" << kOld << true << true << 0;
    QTest::newRow("newer only within the second") << "C" << kNew << true << false << 400;
    QTest::newRow("no data Mainpanel") << "C" << kOld << false << false << 0;
}

void TestDeploy::whenAStartRefreshes()
{
    QFETCH(QString, site);
    QFETCH(QDateTime, local);
    QFETCH(bool, dataMainpanel);
    QFETCH(bool, refresh);
    QFETCH(int, dataExtraMs);
    Folders f;
    put(f.local + QStringLiteral("/Mainpanel"), "old", local);
    put(f.data + QStringLiteral("/Mainpanel"), kElf, kNew.addMSecs(dataExtraMs));
    if (!dataMainpanel)
        QFile::remove(f.data + QStringLiteral("/Mainpanel"));
    const QString dsn = f.local + QStringLiteral("/Orvane.DSN");
    if (site.isEmpty()) {
        QFile::remove(dsn);
    } else {
        QString text = orvane::DsnFileText(f.data + u'/');
        text.replace(QStringLiteral("Site=C"), QStringLiteral("Site=") + site);
        put(dsn, text.toLatin1(), kOld);
    }
    QCOMPARE(deploy::RefreshDue(f.local), refresh);
}

void TestDeploy::mainpanelMissing()
{
    QTemporaryDir d;
    MsgResponder boxes;
    boxes.answerOthersWith(ui::Answer::Ok);
    QVERIFY(!deploy::LaunchMainpanel(d.path()));
    QCOMPARE(boxes.last().title, QStringLiteral("發生錯誤"));
    QCOMPARE(boxes.last().icon, QStringLiteral("exclamation"));
    QVERIFY(boxes.last().text.contains(QStringLiteral("Mainpanel")));
    QVERIFY(boxes.last().text.startsWith(QStringLiteral("無法啟動程式")));
}

// The launcher as a user starts it: a workstation whose data folder holds a newer release.
void TestDeploy::launcherProcess()
{
    Folders f;
    QFile::remove(f.local + QStringLiteral("/Mainpanel"));
    QFile::remove(f.data + QStringLiteral("/Mainpanel"));
    QVERIFY(QFile::copy(QStringLiteral(DEPLOY_PROBE), f.local + QStringLiteral("/Mainpanel")));
    QVERIFY(QFile::copy(QStringLiteral(DEPLOY_PROBE), f.data + QStringLiteral("/Mainpanel")));
    stamp(f.local + QStringLiteral("/Mainpanel"), kOld);
    stamp(f.data + QStringLiteral("/Mainpanel"), kNew);
    // A share that keeps no executable bits.
    QVERIFY(QFile::setPermissions(f.data + QStringLiteral("/Mainpanel"), QFileDevice::ReadOwner | QFileDevice::WriteOwner));

    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("ORVANE_PROGRAM_DIR"), f.local);
    p.setProcessEnvironment(env);
    p.start(proc::programFile(QStringLiteral("Orvane.exe")), {});
    QVERIFY(p.waitForFinished(60000));
    QCOMPARE(p.exitCode(), 0);
    const QString mainpanel = f.local + QStringLiteral("/Mainpanel");
    QVERIFY(QTest::qWaitFor([&] { return startsLogged(mainpanel) == 1; }, 20000));
    QFile log(mainpanel + QStringLiteral(".log"));
    QVERIFY(log.open(QIODevice::ReadOnly));
    QCOMPARE(log.readAll(), QByteArray("0\n")); // started with no arguments, from a folder with a blank
    QCOMPARE(QFileInfo(mainpanel).lastModified(), kNew);
    QVERIFY(QFileInfo::exists(f.local + QStringLiteral("/pic/a.png")));
}

void TestDeploy::secondLauncherEnds()
{
    Folders f;
    QFile::remove(f.local + QStringLiteral("/Mainpanel"));
    QVERIFY(QFile::copy(QStringLiteral(DEPLOY_PROBE), f.local + QStringLiteral("/Mainpanel")));
    const QString launcher = proc::programFile(QStringLiteral("Orvane.exe"));
    proc::SingleInstance first(launcher);
    QVERIFY(first.acquire());
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("ORVANE_PROGRAM_DIR"), f.local);
    p.setProcessEnvironment(env);
    p.start(launcher, {});
    QVERIFY(p.waitForFinished(60000));
    QCOMPARE(p.exitCode(), 0);
    QTest::qWait(300);
    QCOMPARE(startsLogged(f.local + QStringLiteral("/Mainpanel")), 0);
    QCOMPARE(QFileInfo(f.local + QStringLiteral("/Jobdesk")).exists(), false); // nothing refreshed
}

void TestDeploy::installerMenu()
{
    QTemporaryDir medium;
    const QString single = medium.filePath(QStringLiteral("single/setup"));
    QDir().mkpath(medium.filePath(QStringLiteral("single")));
    QVERIFY(QFile::copy(QStringLiteral(DEPLOY_PROBE), single));
    deploy::frmInstall w(medium.path());
    testing::showActive(&w);
    QCOMPARE(w.windowTitle(), QStringLiteral("安裝"));
    QCOMPARE(w.lbl項目[5]->text(), QStringLiteral("離開（Exit）"));

    // Purple under the mouse, the others black; over the panel all black.
    QEvent enter(QEvent::Enter);
    QCoreApplication::sendEvent(w.lbl項目[1], &enter);
    QCOMPARE(colourOf(w.lbl項目[1]), QColor(0xC0, 0x00, 0xC0));
    QCOMPARE(colourOf(w.lbl項目[0]), QColor(Qt::black));
    QCoreApplication::sendEvent(w.Picture1, &enter);
    QCOMPARE(colourOf(w.lbl項目[1]), QColor(Qt::black));
    // The mouse moving over an item keeps it purple; over the panel beside them all black.
    QWidget* item = w.lbl項目[2];
    const QPointF at = item->rect().center();
    QMouseEvent move(QEvent::MouseMove, at, item->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(item, &move);
    QCOMPARE(colourOf(w.lbl項目[2]), QColor(0xC0, 0x00, 0xC0));
    QTest::mouseMove(item, item->rect().center() + QPoint(1, 0));
    QCOMPARE(colourOf(w.lbl項目[2]), QColor(0xC0, 0x00, 0xC0));
    QTest::mouseMove(w.Picture1, QPoint(4, 4));
    QCOMPARE(colourOf(w.lbl項目[2]), QColor(Qt::black));

    MsgResponder boxes;
    boxes.answerOthersWith(ui::Answer::Ok);
    // Without a terminal program the setup could not ask: the menu says so and what to run.
    const QByteArray path = qgetenv("PATH");
    QTemporaryDir bin;
    qputenv("PATH", bin.path().toUtf8());
    w.clickItem(0);
    QCOMPARE(boxes.count(), 1);
    QCOMPARE(boxes.last().title, QStringLiteral("錯誤"));
    QVERIFY2(boxes.last().text.contains(QStringLiteral("找不到終端機程式")) && boxes.last().text.contains(QStringLiteral("bash ") + single),
             qPrintable(boxes.last().text));
    QTest::qWait(300);
    QCOMPARE(startsLogged(single), 0);
    // A terminal program there: the setup starts.
    QFile terminal(bin.filePath(QStringLiteral("x-terminal-emulator")));
    QVERIFY(terminal.open(QIODevice::WriteOnly));
    terminal.write("#!/bin/sh\n");
    terminal.close();
    QVERIFY(terminal.setPermissions(QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    qputenv("PATH", bin.path().toUtf8() + ':' + path);

    // A click: red, the setup started from the medium; twice, twice.
    w.clickItem(0);
    QCOMPARE(colourOf(w.lbl項目[0]), QColor(Qt::red));
    QVERIFY(w.isEnabled());
    w.clickItem(0);
    QVERIFY(QTest::qWaitFor([&] { return startsLogged(single) == 2; }, 20000));

    w.clickItem(1); // no server setup on this medium
    QCOMPARE(boxes.last().title, QStringLiteral("錯誤"));
    QCOMPARE(boxes.last().icon, QStringLiteral("exclamation"));
    QVERIFY(boxes.last().text.contains(QStringLiteral("server")));
    QVERIFY(w.isVisible());
    w.clickItem(3);
    QCOMPARE(boxes.last().text, QStringLiteral("本平台不需要安裝此項目。"));
    QCOMPARE(boxes.last().icon, QStringLiteral("information"));
    QCOMPARE(boxes.count(), 3);
    qputenv("PATH", path);

    w.clickItem(5);
    QVERIFY(!w.isVisible());
}

QTEST_MAIN(TestDeploy)
#include "tst_deploy.moc"
