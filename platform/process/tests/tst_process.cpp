/*
 * Tests starting, naming and claiming programs, partly with real child processes and partly inside
 * the test process. The helpers run process_probe from the test's own folder: startHolder leaves
 * one running with the claim, runToEnd waits for one to exit, and release ends a holder and waits
 * until it is gone. Probes started from the same file compete for one lock, so a test has to end
 * its holder before another can claim.
 */
#include "platform/process/process.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {

QString probe()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/process_probe");
}

// A started "hold" probe that has claimed its instance.
bool startHolder(QProcess& p, const QString& program = probe())
{
    p.start(program, {QStringLiteral("hold")});
    if (!p.waitForStarted(10000))
        return false;
    // One read may bring only part of a line, so this waits until a whole one is buffered. A probe
    // that exits without a line ends the loop with false.
    while (!p.canReadLine()) {
        if (!p.waitForReadyRead(10000))
            return false;
    }
    // A probe that was refused prints "busy", which gives false here.
    return p.readLine().trimmed() == "held";
}

// Gives the exit code, or -1 when the probe did not start or still runs after 10 seconds. A probe
// that wrongly gets the claim waits on stdin, so it ends as -1 instead of hanging the test.
int runToEnd(const QString& program, QByteArray* out = nullptr)
{
    QProcess p;
    p.start(program, {QStringLiteral("hold")});
    if (!p.waitForFinished(10000)) {
        p.kill();
        p.waitForFinished();
        return -1;
    }
    if (out)
        *out = p.readAllStandardOutput().trimmed();
    return p.exitCode();
}

void release(QProcess& p)
{
    // End of file on stdin makes the probe's getline return; it then leaves main normally, drops
    // its claim and exits with 0.
    p.closeWriteChannel();
    if (!p.waitForFinished(10000)) {
        p.kill();
        p.waitForFinished();
    }
}

} // namespace

// Qt Test runs each private slot as a test. A slot ending in _data fills the table for the slot
// named without that ending, which then runs once per row.
class TestProcess : public QObject {
    Q_OBJECT
private slots:
    // A second start of the same program ends at once while the first runs; the first
    // goes on undisturbed, and once it has ended the program can start again.
    void secondInstanceEnds()
    {
        // A failed QVERIFY returns early; the QProcess destructor then kills a probe that still
        // runs, so no holder is left for later tests.
        QProcess first;
        QVERIFY(startHolder(first));
        QByteArray said;
        // 3 is the probe's exit code for a refused claim.
        QCOMPARE(runToEnd(probe(), &said), 3);
        QCOMPARE(said, QByteArray("busy"));
        QCOMPARE(first.state(), QProcess::Running);
        release(first);
        QCOMPARE(first.exitCode(), 0);
        QProcess again;
        QVERIFY(startHolder(again));
        release(again);
    }

    void otherProgramFileIsIndependent()
    {
        QTemporaryDir dir;
        // The copy keeps the base name, so the two lock files differ only in the hash of the path.
        const QString copy = dir.filePath(QStringLiteral("process_probe"));
        QVERIFY(QFile::copy(probe(), copy));
        QFile::setPermissions(copy, QFile::permissions(probe()));
        QProcess first;
        QVERIFY(startHolder(first));
        QProcess other;
        QVERIFY(startHolder(other, copy));
        release(other);
        release(first);
    }

    void crashedHolderFreesTheClaim()
    {
        QProcess first;
        QVERIFY(startHolder(first));
        first.kill();
        // The killed probe had no chance to remove its lock file. Waiting also reaps it on Unix;
        // until then its process id still exists and the lock could pass for a live one.
        QVERIFY(first.waitForFinished(10000));
        QProcess next;
        QVERIFY(startHolder(next));
        release(next);
    }

    void claimInOneProcess()
    {
        const QString file = probe();
        // On the heap, so that the claim can be given up in mid-test by destroying the object.
        auto a = std::make_unique<proc::SingleInstance>(file);
        proc::SingleInstance b(file);
        QCOMPARE(a->lockPath(), b.lockPath());
        QVERIFY(a->acquire());
        QVERIFY(a->acquire()); // asking again keeps it
        // The claim belongs to the object, so a second one is refused even within the same
        // process.
        QVERIFY(!b.acquire());
        QVERIFY(a->held());
        QVERIFY(!b.held());
        a.reset();
        QVERIFY(b.acquire());
        QVERIFY(proc::SingleInstance(QStringLiteral("/elsewhere/Bankbook")).lockPath() != b.lockPath());
    }

    // Arguments arrive as given, blanks and quotes included, with the environment given.
    void startDetachedWithArguments()
    {
        QTemporaryDir dir;
        const QString out = dir.filePath(QStringLiteral("args.txt"));
        // Blanks, quotes, & and $HOME would be split or changed by a shell; equal lines at the end
        // show that none came between.
        const QStringList args = {QStringLiteral("-qtz5081"), QStringLiteral("-AD="),
                                  QStringLiteral("-NAME=王 小明"), QStringLiteral("say \"hi\" & 'bye'; $HOME"),
                                  QStringLiteral("-ID=")};
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("ORVANE_TICKET"), QStringLiteral("t-123"));
        // The probe takes the file as its argument 2 and echoes from argument 3 on, so out is not
        // among the lines.
        const proc::Started s = proc::startDetached(probe(), QStringList{QStringLiteral("echo"), out} + args, env);
        QVERIFY2(s.ok, qPrintable(s.error));
        QVERIFY(s.pid > 0);
        // Reads the file afresh at each poll; one not yet created counts as empty, and the wait
        // goes on.
        auto written = [&out] {
            QFile f(out);
            return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
        };
        // The probe runs on by itself; its last line says it is done.
        QTRY_VERIFY_WITH_TIMEOUT(written().endsWith(QStringLiteral("ticket=t-123\n")), 10000);
        // Drops the empty piece after the last newline. It would drop an empty argument too, so
        // args must not hold one.
        const QStringList lines = written().split(u'\n', Qt::SkipEmptyParts);
        QCOMPARE(lines, args + QStringList{QStringLiteral("ticket=t-123")});
    }

    // A program that cannot be started says so, with the file and why.
    void programNotStarted_data()
    {
        QTest::addColumn<QByteArray>("content"); // empty: no file at all
        QTest::addColumn<bool>("executable");
        QTest::addColumn<QString>("why");
        QTest::addColumn<bool>("detail");        // the system's own text behind it
        QTest::newRow("missing") << QByteArray() << false << "找不到檔案。" << false;
        // Stopped by the permission check before any start. The literal is in two parts because E
        // is a hex digit and would be read into the escape.
        QTest::newRow("not executable") << QByteArray("\x7f" "ELF") << false << "檔案沒有執行權限。" << false;
        // Passes both file checks and fails only in the start itself, hence the one row with a
        // detail.
        QTest::newRow("no program") << QByteArray("plain text\n") << true << "系統無法執行這個檔案。" << true;
    }
    void programNotStarted()
    {
        QFETCH(QByteArray, content);
        QFETCH(bool, executable);
        QFETCH(QString, why);
        QFETCH(bool, detail);
        QTemporaryDir dir;
        const QString program = dir.filePath(QStringLiteral("Nothere"));
        if (!content.isEmpty()) {
            QFile f(program);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(content);
            f.close();
            QVERIFY(f.setPermissions(executable ? QFileDevice::ReadOwner | QFileDevice::ExeOwner : QFileDevice::ReadOwner));
        }
        const proc::Started s = proc::startDetached(program, {});
        QVERIFY(!s);
        QCOMPARE(s.error, QStringLiteral("無法啟動程式 %1：%2").arg(QDir::toNativeSeparators(program), why));
        QCOMPARE(!s.detail.isEmpty(), detail);
    }

    void programFile_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("file");
        QTest::newRow("suite name") << "Phrasebook.EXE" << "/opt/orvane/Phrasebook";
        QTest::newRow("lower case") << "listprices.exe" << "/opt/orvane/listprices";
        QTest::newRow("without extension") << "Mainpanel" << "/opt/orvane/Mainpanel";
        // This row and the three after it expect an empty path: a separator, a colon or an empty
        // name is refused before the folder is joined on.
        QTest::newRow("up a folder") << "../Bankbook.EXE" << "";
        QTest::newRow("a folder") << "bin/Bankbook.EXE" << "";
        QTest::newRow("a drive") << "C:\\Bankbook.EXE" << "";
        QTest::newRow("empty") << "" << "";
    }
    void programFile()
    {
        QFETCH(QString, name);
        QFETCH(QString, file);
#ifdef Q_OS_WIN
        if (!file.isEmpty())
            file += QStringLiteral(".exe");
#endif
        QCOMPARE(proc::programFile(name, QStringLiteral("/opt/orvane")), file);
    }

    void programFolderFromEnvironment()
    {
        // The variable belongs to the whole process, so its earlier value is put back for the
        // other tests.
        const QByteArray before = qgetenv("ORVANE_PROGRAM_DIR");
        // The slash at the end checks that cleanPath drops it.
        qputenv("ORVANE_PROGRAM_DIR", "/opt/orvane/");
        QCOMPARE(proc::programFolder(), QStringLiteral("/opt/orvane"));
        qunsetenv("ORVANE_PROGRAM_DIR");
        QCOMPARE(proc::programFolder(), QCoreApplication::applicationDirPath());
        if (!before.isEmpty())
            qputenv("ORVANE_PROGRAM_DIR", before);
    }
};

// Creates the application object that applicationDirPath() relies on. The moc file is included
// below because the Q_OBJECT class stands in a .cpp file.
QTEST_MAIN(TestProcess)
#include "tst_process.moc"
