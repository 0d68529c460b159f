#include "tempdata.h"

#include "platform/text/big5.h"
#include "schema/schema.h"

#include <QAtomicInt>
#include <QCoreApplication>
#include <QDir>
#include <QRandomGenerator>

namespace testing {

namespace {

const QString kPassword = QStringLiteral("kvor7158");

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
    static QAtomicInt serial;
    db::ServerAddress a;
    a.host = qEnvironmentVariable("PGHOST");
    a.port = qEnvironmentVariable("PGPORT");
    a.name = qEnvironmentVariable("PGDATABASE", QStringLiteral("orvane_test"));
    a.user = qEnvironmentVariable("PGUSER");
    a.schema = QStringLiteral("t%1_%2_%3")
                   .arg(QCoreApplication::applicationPid())
                   .arg(serial.fetchAndAddRelaxed(1))
                   .arg(QRandomGenerator::global()->bounded(1000000));
    return db::serverConnectionString(a, kPassword);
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
        connectionString_ = newDatabase();
        schema::createDatabaseFor(connectionString_);
    } else {
        connectionString_ = QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Jet OLEDB:Database Password=") + kPassword
                            + QStringLiteral(";Data Source=") + dbPath_;
        schema::createDatabase(dbPath_);
    }
    writeDsn();
}

TempDataFolder::~TempDataFolder()
{
    if (onServer() && !connectionString_.isEmpty())
        removeDatabase(connectionString_);
    else if (!dbPath_.isEmpty())
        db::Connection::dropKept(dbPath_);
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
