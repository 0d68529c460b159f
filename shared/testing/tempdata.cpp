#include "tempdata.h"

#include "platform/db/upkeep.h"
#include "platform/text/big5.h"
#include "schema/schema.h"

#include <QAtomicInt>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QRandomGenerator>

namespace testing {

namespace {

const QString kPassword = QStringLiteral("kvor7158");

// A name of its own on the server, so that tests running at once never meet.
QString uniqueName()
{
    static QAtomicInt serial;
    return QStringLiteral("t%1_%2_%3")
        .arg(QCoreApplication::applicationPid())
        .arg(serial.fetchAndAddRelaxed(1))
        .arg(QRandomGenerator::global()->bounded(1000000));
}

// The server of the tests; database empty for the one PGDATABASE names.
QString serverConnection(const QString& database, const QString& schema)
{
    db::ServerAddress a;
    a.host = qEnvironmentVariable("PGHOST");
    a.port = qEnvironmentVariable("PGPORT");
    a.name = database.isEmpty() ? qEnvironmentVariable("PGDATABASE", QStringLiteral("orvane_test")) : database;
    a.user = qEnvironmentVariable("PGUSER");
    a.schema = schema;
    return db::serverConnectionString(a, kPassword);
}

// The schema loaded once per test program and copied for each data folder: loading it is
// most of the work of making a folder (most of a small test's run on the file engine). On
// the server the copy is a database of its own made from a template database; clones
// share their tables' object ids, so each program makes its own template, and folders of
// different programs never share them.
class Templates {
public:
    static Templates& instance()
    {
        static Templates t;
        return t;
    }

    void copyFileTo(const QString& path)
    {
        QMutexLocker lock(&mutex_);
        if (file_.isEmpty()) {
            if (!dir_.isValid())
                throw db::Error(QStringLiteral("no temporary folder for the template database"));
            const QString made = dir_.filePath(QStringLiteral("Orvane.mdb"));
            schema::createDatabase(made);
            db::Connection::dropKept(made); // closed: its log folded into the file
            file_ = made;
        }
        for (const QString& f : db::withCompanions(file_)) {
            if (!QFileInfo::exists(f))
                continue;
            const QString to = path + f.mid(file_.size());
            if (!QFile::copy(f, to))
                throw db::Error(QStringLiteral("the template database was not copied to %1").arg(to));
        }
    }

    // A new database copied from the template, its schema named as the database; the
    // connection string of that schema.
    QString copyOnServer(const QString& name)
    {
        QMutexLocker lock(&mutex_);
        db::Connection admin = db::Connection::open(serverConnection(QString(), QString()));
        if (server_.isEmpty()) {
            const QString made = uniqueName();
            admin.exec(QStringLiteral("create database ") + db::q(made));
            const QString cs = serverConnection(made, made);
            try {
                schema::createDatabaseFor(cs);
                db::Connection::dropKept(cs);
                // A copy does not take its template's settings (the schema sets some).
                for (const db::Row& r : admin.query(QStringLiteral("select unnest(s.setconfig) from pg_db_role_setting s "
                                                                   "join pg_database d on d.oid = s.setdatabase "
                                                                   "where d.datname = ? and s.setrole = 0"),
                                                    {made}))
                    settings_ << r.text(0);
                // Nobody connects to it again: a copy is refused while anyone is.
                admin.exec(QStringLiteral("alter database %1 allow_connections false").arg(db::q(made)));
            } catch (...) {
                db::Connection::dropKept(cs);
                try {
                    admin.exec(QStringLiteral("drop database if exists %1 with (force)").arg(db::q(made)));
                } catch (const db::Error&) {
                }
                throw;
            }
            server_ = made;
            qAddPostRoutine(dropServerTemplate);
        }
        admin.exec(QStringLiteral("create database %1 template %2").arg(db::q(name), db::q(server_)));
        for (const QString& setting : settings_) {
            const qsizetype eq = setting.indexOf(u'=');
            QString value = setting.mid(eq + 1);
            value.replace(u'\'', QStringLiteral("''"));
            admin.exec(QStringLiteral("alter database %1 set %2 to '%3'").arg(db::q(name), db::q(setting.left(eq)), value));
        }
        const QString cs = serverConnection(name, name);
        db::Connection::open(cs).exec(QStringLiteral("alter schema %1 rename to %2").arg(db::q(server_), db::q(name)));
        return cs;
    }

    static void dropServer(const QString& name)
    {
        try {
            // Whatever still holds it open (a program the test left running) goes with it.
            db::Connection::open(serverConnection(QString(), QString()))
                .exec(QStringLiteral("drop database if exists %1 with (force)").arg(db::q(name)));
        } catch (const db::Error&) {
            // The server goes away with the test run anyway.
        }
    }

private:
    // At the application's end, while the kept connections still are (the template file
    // goes with this object, after).
    static void dropServerTemplate()
    {
        Templates& t = instance();
        QMutexLocker lock(&t.mutex_);
        if (!t.server_.isEmpty())
            dropServer(t.server_);
        t.server_.clear();
    }

    QMutex mutex_;
    QTemporaryDir dir_;
    QString file_;
    QString server_;
    QStringList settings_;
};

} // namespace

bool TempDataFolder::onServer()
{
    return qEnvironmentVariable("ORVANE_TEST_ENGINE").compare(QStringLiteral("postgresql"), Qt::CaseInsensitive) == 0;
}

void TempDataFolder::breakKeptConnection(const QString& connectionString)
{
    if (!onServer())
        return;
    db::Connection::dropKept(connectionString);
    std::optional<db::Connection> kept(db::Connection::open(connectionString));
    db::Connection killer = db::Connection::open(connectionString);
    const QVariant pid = kept->scalar(QStringLiteral("select pg_backend_pid()"));
    kept.reset(); // back among the kept connections, still taken for alive
    // Only these two backends: other tests share the server's database. The kept one is
    // waited for (at most 10 s) until it has gone, its socket closed.
    killer.scalar(QStringLiteral("select pg_terminate_backend(cast(? as integer), 10000)"), {pid});
    try {
        killer.scalar(QStringLiteral("select pg_terminate_backend(pg_backend_pid())"));
    } catch (const db::Error&) {
        // the killer ends itself, so it is not kept
    }
}

QString TempDataFolder::newDatabase()
{
    // A schema of its own per database, so that tests running at once never meet.
    return serverConnection(QString(), uniqueName());
}

void TempDataFolder::removeDatabase(const QString& connectionString)
{
    try {
        db::Connection::dropDatabase(connectionString);
    } catch (const db::Error&) {
        // The server goes away with the test run anyway.
    }
}

TempDataFolder::TempDataFolder()
{
    if (!dir_.isValid())
        return;
    QDir root(dir_.path());
    root.mkpath(QStringLiteral("data"));
    root.mkpath(QStringLiteral("bin"));
    dataFolder_ = root.filePath(QStringLiteral("data")) + u'/';
    programFolder_ = root.filePath(QStringLiteral("bin"));
    dbPath_ = dataFolder_ + QStringLiteral("Orvane.mdb");
    if (onServer()) {
        const QString name = uniqueName();
        connectionString_ = Templates::instance().copyOnServer(name);
        serverDatabase_ = name;
    } else {
        connectionString_ = QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Jet OLEDB:Database Password=") + kPassword
                            + QStringLiteral(";Data Source=") + dbPath_;
        Templates::instance().copyFileTo(dbPath_);
    }
    writeDsn();
}

TempDataFolder::~TempDataFolder()
{
    if (!serverDatabase_.isEmpty()) {
        db::Connection::dropKept(connectionString_);
        Templates::dropServer(serverDatabase_);
    } else if (!dbPath_.isEmpty()) {
        db::Connection::dropKept(dbPath_);
    }
}

void TempDataFolder::writeDsn() const
{
    const QString p = dataFolder_ + QStringLiteral("Orvane.mdb");
    const QStringList lines = {QStringLiteral("[ODBC]"), QStringLiteral("DRIVER=Microsoft Access Driver (*.mdb)"),
                               QStringLiteral("UID=admin"), QStringLiteral("UserCommitSync=Yes"),
                               QStringLiteral("Threads=3"), QStringLiteral("SafeTransactions=0"),
                               QStringLiteral("PageTimeout=5"), QStringLiteral("MaxScanRows=8"),
                               QStringLiteral("MaxBufferSize=2048"), QStringLiteral("FIL=MS Access"),
                               QStringLiteral("DriverId=25"), QStringLiteral("DefaultDir=") + p,
                               QStringLiteral("DBQ=") + p, QStringLiteral("Site=C")};
    text::writeBig5File(QDir(programFolder_).filePath(QStringLiteral("Orvane.DSN")),
                        lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
}

void TempDataFolder::exec(const QString& sql, const db::Params& params) const
{
    db::Connection c = open();
    c.exec(sql, params);
}

void TempDataFolder::insert(const QString& table, const QVariantMap& values) const
{
    QStringList cols, marks;
    db::Params p;
    for (auto it = values.begin(); it != values.end(); ++it) {
        cols << db::Connection::quoteIdentifier(it.key());
        marks << QStringLiteral("?");
        p.push_back(it.value());
    }
    exec(QStringLiteral("insert into %1 (%2) values (%3)")
             .arg(db::Connection::quoteIdentifier(table), cols.join(u','), marks.join(u',')),
         p);
}

} // namespace testing
