// The server set-up: the role it makes signs in with its password over TCP, and the
// password reaches neither the server's log nor the command line or environment of any
// program the set-up runs; a new port gets a cluster of its own; an existing role keeps its
// password unless asked, and one given for it must sign in before anything changes; nothing
// changes while a required value is missing; run by a setup it speaks Chinese. Debian's
// cluster tools are stood in for (the machine's own clusters are never touched); the role
// and the database go to the test server.
#include "platform/db/db.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>
#include <algorithm>
#include <unistd.h>

namespace {

QString env(const char* name) { return qEnvironmentVariable(name); }

// A stand-in for a program that notes its command line and environment, then runs it.
void wrap(const QString& folder, const QString& name, const QString& log)
{
    const QString real = QStandardPaths::findExecutable(name);
    QVERIFY2(!real.isEmpty(), qPrintable(name));
    QFile f(folder + u'/' + name);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(QStringLiteral("#!/bin/bash\ncat /proc/$$/cmdline /proc/$$/environ >>'%1'\nexec '%2' \"$@\"\n")
                .arg(log, real)
                .toUtf8());
    f.close();
    QVERIFY(f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
}

db::ServerAddress overTcp(const QString& role, const QString& database)
{
    return {env("ORVANE_TEST_TCP_HOST"), env("PGPORT"), database.isEmpty() ? env("PGDATABASE") : database, role,
            QString()};
}

bool signsIn(const QString& role, const QString& password, const QString& database = QString())
{
    const QString cs = db::serverConnectionString(overTcp(role, database), password);
    bool ok = false;
    try {
        db::Connection c = db::Connection::open(cs);
        ok = c.scalar(QStringLiteral("select current_user")).toString() == role;
    } catch (const db::Error&) {
    }
    // Not kept: the next sign-in must ask the server again.
    db::Connection::dropKept(cs);
    return ok;
}

} // namespace

class TestSetupServer : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        if (env("ORVANE_TEST_ENGINE") != QLatin1String("postgresql") || env("ORVANE_TEST_TCP_HOST").isEmpty())
            QSKIP("needs the test server of scripts/test-postgres");
    }

    void roleSignsInWithItsPassword_data()
    {
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("typed"); // what signs in
        QTest::newRow("the default") << "kvor7158" << "kvor7158";
        QTest::newRow("blank, quote, dollar, backslash") << "a b'c$d\\e" << "a b'c$d\\e";
        QTest::newRow("Chinese") << "王小明的密碼" << "王小明的密碼";
        // Prepared as the server and libpq prepare it (full-width letters read as plain).
        QTest::newRow("full-width") << "ｐａｓｓ１" << "pass1";
    }

    void roleSignsInWithItsPassword()
    {
        QFETCH(QString, password);
        QFETCH(QString, typed);
        QTemporaryDir dir;
        const QString log = dir.filePath(QStringLiteral("started.log"));
        wrap(dir.path(), QStringLiteral("psql"), log);
        wrap(dir.path(), QStringLiteral("python3"), log);
        static int serial = 0;
        const QString role = QStringLiteral("setup_%1_%2").arg(QCoreApplication::applicationPid()).arg(++serial);

        const auto setRole = [&](const QString& pw) {
            QProcess p;
            QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
            e.insert(QStringLiteral("PATH"), dir.path() + u':' + e.value(QStringLiteral("PATH")));
            e.insert(QStringLiteral("PGOPTIONS"), QStringLiteral("-c log_statement=all")); // as a server that logs DDL
            p.setProcessEnvironment(e);
            p.start(QStringLiteral("bash"), {QStringLiteral(SOURCE_DIR "/scripts/set-db-role"), role, QStringLiteral("psql")});
            p.write((pw + u'\n').toUtf8());
            p.closeWriteChannel();
            if (!p.waitForFinished(60000)) {
                p.kill();
                p.waitForFinished();
            }
            return QString::fromUtf8(p.readAllStandardOutput() + p.readAllStandardError()).trimmed();
        };
        QCOMPARE(setRole(password), QStringLiteral("created"));
        QVERIFY(signsIn(role, typed));
        QVERIFY(!signsIn(role, QStringLiteral("wrong")));
        // The loader's sign-in alone, as the setups try a password: the refusal in Chinese.
        const auto signInTool = [&](const QString& pw) {
            QProcess p;
            p.setProcessChannelMode(QProcess::MergedChannels);
            p.start(QStringLiteral(CREATEDB), {QStringLiteral("--sign-in"), QStringLiteral("--password-stdin"),
                                               QStringLiteral("--server"), env("ORVANE_TEST_TCP_HOST"), env("PGPORT"),
                                               env("PGDATABASE"), role});
            p.write((pw + u'\n').toUtf8());
            p.closeWriteChannel();
            p.waitForFinished(60000);
            return std::pair(p.exitCode(), QString::fromUtf8(p.readAll()));
        };
        QCOMPARE(signInTool(typed).first, 0);
        const auto [refused, said] = signInTool(QStringLiteral("wrong"));
        QCOMPARE(refused, 1);
        QVERIFY2(said.contains(QStringLiteral("資料庫伺服器不接受資料庫密碼")), qPrintable(said));
        // Again on an existing role: the new password replaces the old one.
        QCOMPARE(setRole(QStringLiteral("another")), QStringLiteral("existed"));
        QVERIFY(signsIn(role, QStringLiteral("another")));
        QVERIFY(!signsIn(role, typed));

        QFile started(log);
        QVERIFY(started.open(QIODevice::ReadOnly));
        const QByteArray seen = started.readAll();
        QVERIFY(seen.contains("/psql") && seen.contains("/python3")); // the stand-ins ran
        QVERIFY(!seen.contains(password.toUtf8()));
        QVERIFY(!seen.contains("another"));
        // What the server logged holds the verifier, never the password.
        QFile serverLog(env("PGHOST") + QStringLiteral("/server.log"));
        if (serverLog.open(QIODevice::ReadOnly)) {
            const QByteArray logged = serverLog.readAll();
            QVERIFY(logged.contains(QByteArray("ROLE \"") + role.toUtf8() + "\" LOGIN PASSWORD 'SCRAM-SHA-256$"));
            QVERIFY(!logged.contains(password.toUtf8()));
            QVERIFY(!logged.contains("'another'"));
        }
        admin().exec(QStringLiteral("drop role ") + db::Connection::quoteIdentifier(role));
    }

    void setUpOnANewPortAndRunAgain()
    {
        if (::geteuid() != 0)
            QSKIP("the set-up runs as root");
        QTemporaryDir dir;
        const QString port = env("PGPORT");
        const QString log = dir.filePath(QStringLiteral("started.log"));
        const QString ran = dir.filePath(QStringLiteral("ran.log"));
        const QString clusters = dir.filePath(QStringLiteral("clusters"));
        const QString confRoot = dir.filePath(QStringLiteral("etc"));
        // The repository as the set-up finds it: its scripts, and the built loader (noted too).
        const QString repo = dir.filePath(QStringLiteral("repo"));
        QVERIFY(QDir().mkpath(repo + QStringLiteral("/scripts")) && QDir().mkpath(repo + QStringLiteral("/build/bin")));
        for (const char* script : {"setup-server", "set-db-role"})
            QVERIFY(QFile::copy(QStringLiteral(SOURCE_DIR "/scripts/") + QLatin1String(script),
                                repo + QStringLiteral("/scripts/") + QLatin1String(script)));
        const QString bin = dir.filePath(QStringLiteral("bin"));
        QVERIFY(QDir().mkpath(bin));
        // With the marker present the load fails (its sign-in still works).
        const QString failLoad = dir.filePath(QStringLiteral("fail-load"));
        script(repo + QStringLiteral("/build/bin/orvane-createdb"),
               QStringLiteral("cat /proc/$$/cmdline /proc/$$/environ >>'%1'\n"
                              "[ ! -e '%3' ] || [ \"$1\" = --sign-in ] || exit 1\nexec '%2' \"$@\"\n")
                   .arg(log, QStringLiteral(CREATEDB), failLoad));
        for (const char* program : {"psql", "python3", "createdb", "dropdb"})
            wrap(bin, QLatin1String(program), log);
        // Debian's cluster tools, over a list of clusters of the stand-ins' own.
        script(bin + QStringLiteral("/pg_lsclusters"), QStringLiteral("cat '%1'\n").arg(clusters));
        script(bin + QStringLiteral("/pg_createcluster"),
               QStringLiteral("echo \"pg_createcluster $*\" >>'%1'\n"
                              "p=\"${1#--port=}\"; v=\"$3\"; n=\"$4\"\n"
                              "echo \"$v $n $p down postgres /x /y\" >>'%2'\n"
                              "mkdir -p \"$PG_CLUSTER_CONF_ROOT/$v/$n\" && echo auto >\"$PG_CLUSTER_CONF_ROOT/$v/$n/start.conf\"\n")
                   .arg(ran, clusters));
        script(bin + QStringLiteral("/pg_ctlcluster"),
               QStringLiteral("echo \"pg_ctlcluster $*\" >>'%1'\n"
                              "sed -i \"s/^$1 $2 \\([0-9]*\\) down/$1 $2 \\1 online/\" '%2'\n")
                   .arg(ran, clusters));
        script(bin + QStringLiteral("/systemctl"), QStringLiteral("echo \"systemctl $*\" >>'%1'\n").arg(ran));
        // As the server's owner: here the test server's own user (PGHOST, PGUSER).
        script(bin + QStringLiteral("/runuser"),
               QStringLiteral("echo runuser >>'%1'\nwhile [ \"$1\" != -- ]; do shift; done\nshift\nexec \"$@\"\n").arg(ran));
        // The newest installed version has its "main" on 5432, as the package makes it.
        QStringList versions = QDir(QStringLiteral("/usr/lib/postgresql")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
        std::sort(versions.begin(), versions.end(), [](const QString& a, const QString& b) { return a.toInt() < b.toInt(); });
        QVERIFY(!versions.isEmpty());
        const QString version = versions.last();
        QVERIFY(port != QLatin1String("5432"));
        {
            QFile f(clusters);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write((version + QStringLiteral(" main 5432 online postgres /var/lib/postgresql/main /var/log/main\n")).toUtf8());
        }

        const QString name = QStringLiteral("setup_%1").arg(QCoreApplication::applicationPid());
        const QString role = name + QStringLiteral("_r");
        // Whatever happens, the database and the role go again.
        struct Gone {
            QString name, role;
            ~Gone()
            {
                try {
                    db::Connection c = admin();
                    c.exec(QStringLiteral("drop database if exists ") + db::Connection::quoteIdentifier(name));
                    c.exec(QStringLiteral("drop role if exists ") + db::Connection::quoteIdentifier(role));
                } catch (const db::Error&) {
                }
            }
        } gone{name, role};
        struct Run {
            int code;
            QString out;
        };
        const auto setup = [&](const QStringList& options, const char* password, bool chinese = false) {
            QFile::remove(ran);
            QProcess p;
            QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
            e.insert(QStringLiteral("PATH"), bin + u':' + e.value(QStringLiteral("PATH")));
            e.insert(QStringLiteral("PG_CLUSTER_CONF_ROOT"), confRoot);
            e.remove(QStringLiteral("ORVANE_DB_PASSWORD"));
            e.remove(QStringLiteral("ORVANE_SETUP_LANG"));
            if (chinese)
                e.insert(QStringLiteral("ORVANE_SETUP_LANG"), QStringLiteral("zh_TW"));
            if (password)
                e.insert(QStringLiteral("ORVANE_DB_PASSWORD"), QString::fromUtf8(password));
            p.setProcessEnvironment(e);
            p.setProcessChannelMode(QProcess::MergedChannels);
            p.start(QStringLiteral("bash"), QStringList{repo + QStringLiteral("/scripts/setup-server"),
                                                        QStringLiteral("--port"), port}
                                                + options + QStringList{name, role});
            p.closeWriteChannel();
            if (!p.waitForFinished(300000)) {
                p.kill();
                p.waitForFinished();
            }
            return Run{p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromUtf8(p.readAll())};
        };
        const auto ranTools = [&] {
            QFile f(ran);
            return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
        };
        const auto databaseExists = [&] {
            return admin().scalar(QStringLiteral("select count(*) from pg_database where datname = ?"), {name}).toInt() == 1;
        };
        const char* first = "a,b;c d";

        // A port no cluster uses: a cluster of its own beside the package's, started, at boot.
        Run r = setup({}, first);
        QVERIFY2(r.code == 0, qPrintable(r.out));
        const QString cluster = QStringLiteral("orvane_") + port;
        QVERIFY2(ranTools().contains(QStringLiteral("pg_createcluster --port=%1 --start-conf=auto %2 %3").arg(port, version, cluster)),
                 qPrintable(ranTools()));
        QVERIFY(ranTools().contains(QStringLiteral("pg_ctlcluster %1 %2 start").arg(version, cluster)));
        QFile startConf(QStringLiteral("%1/%2/%3/start.conf").arg(confRoot, version, cluster));
        QVERIFY(startConf.open(QIODevice::ReadOnly));
        QCOMPARE(startConf.readAll().trimmed(), QByteArray("auto"));
        QVERIFY(r.out.contains(QStringLiteral("\nPort=") + port + u'\n'));
        QVERIFY(signsIn(role, QString::fromUtf8(first), name));
        {
            const QString cs = db::serverConnectionString(overTcp(role, name), QString::fromUtf8(first));
            QVERIFY(db::Connection::open(cs).hasTable(QStringLiteral("銀行資料")));
            db::Connection::dropKept(cs);
        }

        // Again without the password: refused before anything runs; the role keeps its password.
        r = setup({}, nullptr);
        QCOMPARE(r.code, 2);
        QVERIFY2(r.out.contains(QStringLiteral("nothing was changed")) && r.out.contains(QStringLiteral("ORVANE_DB_PASSWORD")),
                 qPrintable(r.out));
        QCOMPARE(ranTools(), QString());
        QVERIFY(signsIn(role, QString::fromUtf8(first), name));

        // Again with another password: it does not sign in, so nothing changes (the role
        // keeps its own, the database is not loaded twice).
        r = setup({}, "second");
        QCOMPARE(r.code, 3);
        QVERIFY2(r.out.contains(QStringLiteral("exists already")) && r.out.contains(QStringLiteral("nothing was changed")),
                 qPrintable(r.out));
        QVERIFY(ranTools().contains(QStringLiteral("pg_ctlcluster")) == false); // running now, left as it is
        QVERIFY(signsIn(role, QString::fromUtf8(first), name));
        QVERIFY(!signsIn(role, QStringLiteral("second"), name));

        // Asked to: the role takes the new password.
        r = setup({QStringLiteral("--set-password")}, "second");
        QVERIFY2(r.code == 0, qPrintable(r.out));
        QVERIFY(signsIn(role, QStringLiteral("second"), name));
        QVERIFY(!signsIn(role, QString::fromUtf8(first), name));

        // A new database for an existing role, with a password that is not the role's:
        // refused before the database is made, in Chinese when a setup runs it.
        admin().exec(QStringLiteral("drop database ") + db::Connection::quoteIdentifier(name));
        r = setup({}, "third", true);
        QCOMPARE(r.code, 3);
        QVERIFY2(r.out.contains(QStringLiteral("沒有做任何變更")), qPrintable(r.out));
        QVERIFY(!databaseExists());
        QVERIFY(signsIn(role, QStringLiteral("second")));

        // A load that does not finish takes its unfinished database with it.
        QVERIFY(QFile(failLoad).open(QIODevice::WriteOnly));
        r = setup({}, "second");
        QVERIFY(r.code != 0);
        QVERIFY2(r.out.contains(QStringLiteral("removed again")), qPrintable(r.out));
        QVERIFY(!databaseExists());
        QFile::remove(failLoad);

        // Run by a setup: its language, and only what the setup offers.
        r = setup({}, "second", true);
        QVERIFY2(r.code == 0, qPrintable(r.out));
        QVERIFY(databaseExists());
        QVERIFY2(r.out.contains(QStringLiteral("資料庫已就緒")) && r.out.contains(QStringLiteral("資料庫使用者 %1：已存在").arg(role)),
                 qPrintable(r.out));
        for (const char* english : {"is ready", " cluster ", "role ", "database ", "created ", "problems", "ORVANE_DB_PASSWORD", "--set-password",
                                    "without quotes"})
            QVERIFY2(!r.out.contains(QLatin1String(english)), qPrintable(QLatin1String(english) + u'\n' + r.out));

        // No password reached a command line or an environment, nor the server's log.
        QFile started(log);
        QVERIFY(started.open(QIODevice::ReadOnly));
        const QByteArray seen = started.readAll();
        QVERIFY(seen.contains("/psql") && seen.contains("/python3") && seen.contains("orvane-createdb"));
        for (const QByteArray pw : {QByteArray(first), QByteArray("second"), QByteArray("third")})
            QVERIFY2(!seen.contains(pw), pw.constData());
        QFile serverLog(env("PGHOST") + QStringLiteral("/server.log"));
        if (serverLog.open(QIODevice::ReadOnly)) {
            const QByteArray logged = serverLog.readAll();
            QVERIFY(!logged.contains(first) && !logged.contains("'second'"));
        }
    }

private:
    static db::Connection admin()
    {
        const db::ServerAddress a{env("PGHOST"), env("PGPORT"), env("PGDATABASE"), env("PGUSER"), QString()};
        return db::Connection::open(db::serverConnectionString(a, QString()));
    }
    // A small bash program at path.
    static void script(const QString& path, const QString& body)
    {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write((QStringLiteral("#!/bin/bash\n") + body).toUtf8());
        f.close();
        QVERIFY(f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
    }
};

QTEST_MAIN(TestSetupServer)
#include "tst_setupserver.moc"
