// The role that the server set-up makes: it signs in with its password over TCP, and the
// password reaches neither the server's log nor the command line or environment of any
// program the set-up runs.
#include "platform/db/db.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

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

db::ServerAddress overTcp(const QString& role)
{
    return {env("ORVANE_TEST_TCP_HOST"), env("PGPORT"), env("PGDATABASE"), role, QString()};
}

bool signsIn(const QString& role, const QString& password)
{
    const QString cs = db::serverConnectionString(overTcp(role), password);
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
        db::ServerAddress admin{env("PGHOST"), env("PGPORT"), env("PGDATABASE"), env("PGUSER"), QString()};
        db::Connection c = db::Connection::open(db::serverConnectionString(admin, QString()));
        c.exec(QStringLiteral("drop role ") + db::Connection::quoteIdentifier(role));
    }
};

QTEST_MAIN(TestSetupServer)
#include "tst_setupserver.moc"
