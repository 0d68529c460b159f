// The generator as a shop's administrator calls it: an option it does not know or a wrong
// number of arguments gets the usage and writes nothing; a small shop goes into a data
// folder or, on the server engine, into a server database as the server set-up leaves it,
// and a database that holds data is filled again only when asked.
#include "platform/db/db.h"
#include "schema/schema.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {

struct Run {
    int exitCode = -1;
    QString out, errors;
};

// The environment without the engine variables: the tests choose the target themselves.
QProcessEnvironment withoutEngine()
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("ORVANE_BENCH_ENGINE"));
    env.remove(QStringLiteral("ORVANE_TEST_ENGINE"));
    return env;
}

Run gendata(const QString& folder, const QStringList& args)
{
    QProcess p;
    p.setWorkingDirectory(folder);
    p.setProcessEnvironment(withoutEngine());
    p.start(QStringLiteral(GENDATA), args);
    if (!p.waitForFinished(300000)) {
        p.kill();
        p.waitForFinished(10000);
        return {};
    }
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromLocal8Bit(p.readAllStandardOutput()),
            QString::fromLocal8Bit(p.readAllStandardError())};
}

// A database of the test server reached as the tests reach it (its Unix socket, no password).
QString testServer(const QString& database)
{
    return db::serverConnectionString(
        {qEnvironmentVariable("PGHOST"), qEnvironmentVariable("PGPORT"), database, qEnvironmentVariable("PGUSER"), QString()},
        QString());
}

bool onServer() { return qEnvironmentVariable("ORVANE_TEST_ENGINE") == QLatin1String("postgresql"); }

qint64 jobsIn(const QString& connectionString)
{
    qint64 n = db::Connection::open(connectionString).scalar(QStringLiteral(R"(select count(*) from "製版資料")")).toLongLong();
    db::Connection::dropKept(connectionString);
    return n;
}

} // namespace

class TestGendata : public QObject {
    Q_OBJECT

private slots:
    void refusedArguments_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("exitCode");
        QTest::newRow("--help") << QStringList{"--help"} << 0;
        QTest::newRow("-h with a folder") << QStringList{"-h", "shop"} << 0;
        QTest::newRow("an unknown option") << QStringList{"--sacle", "shop"} << 2;
        QTest::newRow("an option after the folder") << QStringList{"shop", "-v"} << 2;
        QTest::newRow("no folder") << QStringList{} << 2;
        QTest::newRow("an argument too many") << QStringList{"shop", "0.001", "more"} << 2;
        QTest::newRow("a scale that is no number") << QStringList{"shop", "tiny"} << 2;
        QTest::newRow("a server option without --server") << QStringList{"--host", "localhost", "shop"} << 2;
        QTest::newRow("--server with a folder") << QStringList{"--server", "shop", "0.001"} << 2;
        QTest::newRow("--today not a day") << QStringList{"--today", "2026-13-01", "shop"} << 2;
        QTest::newRow("--today in words") << QStringList{"--today", "tomorrow", "shop"} << 2;
    }
    void refusedArguments()
    {
        QFETCH(QStringList, args);
        QFETCH(int, exitCode);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const Run r = gendata(dir.path(), args);
        QCOMPARE(r.exitCode, exitCode);
        QVERIFY2((exitCode == 0 ? r.out : r.errors).contains(QStringLiteral("usage: orvane-gendata")), qPrintable(r.errors));
        QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList());
    }

    // A small shop, then the same again: refused while it holds data, made anew on request.
    void smallShopAndAgain()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QStringList target;
        QString cs;
        QString dbName;
        if (onServer()) {
            // A database of its own on the test server, with the tables loaded as the server
            // set-up loads them.
            dbName = QStringLiteral("gendata_%1").arg(QCoreApplication::applicationPid());
            db::Connection admin = db::Connection::open(testServer(qEnvironmentVariable("PGDATABASE")));
            admin.exec(QStringLiteral("create database %1 encoding 'UTF8' lc_collate 'C' lc_ctype 'C' template template0")
                           .arg(dbName));
            cs = testServer(dbName);
            schema::createDatabaseFor(cs);
            db::Connection::dropKept(cs);
            target = QStringList{"--server", "--database", dbName};
        } else {
            cs = db::dataSourceEntry(dir.filePath(QStringLiteral("shop/Orvane.mdb")));
            target = QStringList{dir.filePath(QStringLiteral("shop"))};
        }
        const auto cleanUp = qScopeGuard([&] {
            if (dbName.isEmpty())
                return;
            db::Connection::dropKept(cs);
            try {
                db::Connection admin = db::Connection::open(testServer(qEnvironmentVariable("PGDATABASE")));
                admin.exec(QStringLiteral("drop database if exists %1 with (force)").arg(dbName));
            } catch (const db::Error&) {
                // the test server goes away with the run
            }
        });

        Run r = gendata(dir.path(), target + QStringList{"0.001"});
        QVERIFY2(r.exitCode == 0, qPrintable(r.errors));
        const qint64 jobs = jobsIn(cs);
        QCOMPARE(jobs, 200);

        r = gendata(dir.path(), target + QStringList{"0.002"});
        QCOMPARE(r.exitCode, 1);
        QVERIFY2(r.errors.contains(QStringLiteral("holds data already")), qPrintable(r.errors));
        QCOMPARE(jobsIn(cs), jobs);

        r = gendata(dir.path(), QStringList{"--replace"} + target + QStringList{"0.002"});
        QVERIFY2(r.exitCode == 0, qPrintable(r.errors));
        QCOMPARE(jobsIn(cs), 400);

        // The check of the shop just made finds nothing; a job numbered apart from its
        // month is found, and nothing is changed by the check.
        r = gendata(dir.path(), QStringList{"--check"} + target);
        QVERIFY2(r.exitCode == 0, qPrintable(r.out + r.errors));
        QVERIFY2(r.out.contains(QStringLiteral(": 0 kinds of breach")), qPrintable(r.out));
        {
            db::Connection c = db::Connection::open(cs);
            c.exec(QStringLiteral(R"(update "製版資料" set "收件日期" = '1000101' where "工單單號" = (select min("工單單號") from "製版資料"))"));
        }
        db::Connection::dropKept(cs);
        r = gendata(dir.path(), QStringList{"--check"} + target);
        QCOMPARE(r.exitCode, 1);
        QVERIFY2(r.out.contains(QStringLiteral("a job number is YYYMM of its receipt and a serial")), qPrintable(r.out));
        QCOMPARE(jobsIn(cs), 400);
    }
};

QTEST_GUILESS_MAIN(TestGendata)
#include "tst_gendata.moc"
