#pragma once
// The database a test of the layer works on: a new file in a temporary folder, or, when
// ORVANE_TEST_ENGINE is "postgresql", a schema of its own on the server that PGHOST,
// PGPORT, PGDATABASE and PGUSER name.
#include "platform/db/db.h"

#include <QCoreApplication>
#include <QTemporaryDir>

namespace dbtest {

inline bool onServer()
{
    return qEnvironmentVariable("ORVANE_TEST_ENGINE").compare(QStringLiteral("postgresql"), Qt::CaseInsensitive) == 0;
}

inline QString newConnectionString(const QTemporaryDir& dir, const QString& name)
{
    if (!onServer())
        return QStringLiteral("Data Source=") + dir.filePath(name + QStringLiteral(".mdb"));
    db::ServerAddress a;
    a.host = qEnvironmentVariable("PGHOST");
    a.port = qEnvironmentVariable("PGPORT");
    a.name = qEnvironmentVariable("PGDATABASE", QStringLiteral("orvane_test"));
    a.user = qEnvironmentVariable("PGUSER");
    a.schema = QStringLiteral("db%1_%2").arg(QCoreApplication::applicationPid()).arg(name.toLower());
    return db::serverConnectionString(a, QStringLiteral("kvor7158"));
}

} // namespace dbtest
