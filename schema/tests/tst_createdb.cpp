// The database maker as a shop's administrator calls it: an option it does not know gets
// the usage and an error, never a database named after the option.
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

// Runs the built program, whose path the build supplies as CREATEDB, as a separate process in an
// empty temporary folder. Each test then judges it from outside: by its exit code, its error text
// and what it left in the folder.
class TestCreateDb : public QObject {
    Q_OBJECT

    struct Run {
        // Stays -1 when the program did not start, ran past the time limit or crashed, so such a
        // run can match neither the expected 2 nor 0.
        int exitCode = -1;
        QString errors;
    };
    static Run run(const QString& folder, const QStringList& args)
    {
        QProcess p;
        // Relative paths in the arguments resolve here, so a file made by mistake lands where the
        // test looks for it.
        p.setWorkingDirectory(folder);
        p.start(QStringLiteral(CREATEDB), args);
        if (!p.waitForFinished(60000))
            return {};
        return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
                QString::fromLocal8Bit(p.readAllStandardError())};
    }

private slots:
    void unknownOptions_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::newRow("--help") << QStringList{QStringLiteral("--help")};
        QTest::newRow("-h") << QStringList{QStringLiteral("-h")};
        QTest::newRow("a misspelt --check before a path")
            << QStringList{QStringLiteral("--chek"), QStringLiteral("Orvane.mdb")};
        QTest::newRow("an option after a path") << QStringList{QStringLiteral("Orvane.mdb"), QStringLiteral("-v")};
        QTest::newRow("--server alone") << QStringList{QStringLiteral("--server")};
        QTest::newRow("--help with --check") << QStringList{QStringLiteral("--check"), QStringLiteral("--help")};
    }
    void unknownOptions()
    {
        QFETCH(QStringList, args);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const Run r = run(dir.path(), args);
        QCOMPARE(r.exitCode, 2);
        QVERIFY2(r.errors.startsWith(QStringLiteral("usage: orvane-createdb")), qPrintable(r.errors));
        // Hidden entries are listed too, so a stray file whose name starts with a dot also fails
        // the test.
        QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList());
    }

    // The known form still makes the file.
    void aPathIsCreated()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        // The folder data does not exist beforehand, so the program has to make it as well as the
        // file.
        const Run r = run(dir.path(), {QStringLiteral("data/Orvane.mdb")});
        QVERIFY2(r.exitCode == 0, qPrintable(r.errors));
        QVERIFY(QFileInfo::exists(dir.filePath(QStringLiteral("data/Orvane.mdb"))));
    }
};

QTEST_GUILESS_MAIN(TestCreateDb)
#include "tst_createdb.moc"
