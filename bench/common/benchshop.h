#pragma once
// The database a benchmark measures. ORVANE_BENCH_ENGINE=postgresql (or the tests'
// ORVANE_TEST_ENGINE=postgresql) puts it on the server that PGHOST, PGPORT, PGDATABASE and
// PGUSER name, in a schema of its own dropped at the end; otherwise it is Orvane.mdb in a
// temporary folder. bench/on-server starts such a server, and a delayed hop in front of it.
// ORVANE_BENCH_SCHEMA names a schema on the server that is kept instead: a benchmark that
// generates its shop fills it only while it is empty, so that one shop can be measured again
// and again (by the benchmark that filled it: each generates the shop it measures).
#include "platform/db/db.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <cstdio>

namespace benchtime {

inline bool benchOnServer()
{
    const QString engine = qEnvironmentVariable("ORVANE_BENCH_ENGINE", qEnvironmentVariable("ORVANE_TEST_ENGINE"));
    return engine.compare(QStringLiteral("postgresql"), Qt::CaseInsensitive) == 0;
}

struct Shop {
    QTemporaryDir dir; // also the place for the documents a benchmark writes
    bool server = benchOnServer();
    QString connectionString;
    // The same database reached without the hop (ORVANE_BENCH_DIRECT_HOST and _PORT, set by
    // bench/on-server): what only fills the shop need not wait on it.
    QString fillConnectionString;
    bool kept = false; // ORVANE_BENCH_SCHEMA's: not dropped at the end
    Shop()
    {
        if (server) {
            db::ServerAddress a;
            a.host = qEnvironmentVariable("PGHOST");
            a.port = qEnvironmentVariable("PGPORT");
            a.name = qEnvironmentVariable("PGDATABASE", QStringLiteral("orvane_test"));
            a.user = qEnvironmentVariable("PGUSER");
            // A schema of each shop's own: a second shop of the process is another one.
            static int shops = 0;
            a.schema = QStringLiteral("bench_%1").arg(QCoreApplication::applicationPid()) + (shops++ ? QStringLiteral("_%1").arg(shops) : QString());
            if (!qEnvironmentVariable("ORVANE_BENCH_SCHEMA").isEmpty() && shops == 1) {
                a.schema = qEnvironmentVariable("ORVANE_BENCH_SCHEMA");
                kept = true;
            }
            connectionString = db::serverConnectionString(a, QStringLiteral("kvor7158"));
            a.host = qEnvironmentVariable("ORVANE_BENCH_DIRECT_HOST", a.host);
            a.port = qEnvironmentVariable("ORVANE_BENCH_DIRECT_PORT", a.port);
            fillConnectionString = db::serverConnectionString(a, QStringLiteral("kvor7158"));
        } else {
            connectionString = fillConnectionString = QStringLiteral("Data Source=") + dir.filePath(QStringLiteral("Orvane.mdb"));
        }
        std::printf("engine: %s%s\n", server ? "postgresql" : "file",
                    server && !qEnvironmentVariable("ORVANE_BENCH_HOP").isEmpty()
                        ? qPrintable(QStringLiteral(" through a hop of %1 ms each way").arg(qEnvironmentVariable("ORVANE_BENCH_HOP")))
                        : "");
    }
    ~Shop()
    {
        try {
            if (kept)
                return;
            if (server)
                db::Connection::dropDatabase(connectionString);
            else
                db::Connection::dropKept(connectionString);
        } catch (const db::Error&) {
        }
    }
    Shop(const Shop&) = delete;
    Shop& operator=(const Shop&) = delete;
    db::Connection open() const { return db::Connection::open(connectionString); }
    db::Connection openForFill() const { return db::Connection::open(fillConnectionString); }
    QString filePath(const QString& name) const { return dir.filePath(name); }
};

} // namespace benchtime
