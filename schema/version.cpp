#include "schema/version.h"

#include "platform/db/db.h"
#include "platform/db/upkeep.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <algorithm>

namespace schema {

std::vector<Migration> migrationsIn(const QString& folder)
{
    static const QRegularExpression named(QStringLiteral("^(\\d+)-.*\\.sql$"));
    std::vector<Migration> out;
    const QDir dir(folder);
    for (const QString& n : dir.entryList(QDir::Files, QDir::Name)) {
        const QRegularExpressionMatch m = named.match(n);
        if (!m.hasMatch())
            continue;
        QFile f(dir.filePath(n));
        if (f.open(QIODevice::ReadOnly))
            out.push_back({m.captured(1).toInt(), n, QString::fromUtf8(f.readAll())});
    }
    std::stable_sort(out.begin(), out.end(), [](const Migration& a, const Migration& b) { return a.version < b.version; });
    return out;
}

std::vector<Migration> migrations()
{
    return migrationsIn(QStringLiteral(":/schema/migrations"));
}

QString currentViews()
{
    QFile f(QStringLiteral(":/schema/views.sql"));
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

namespace {

void dropViews(db::Connection& c)
{
    // The server refuses to drop a view another one reads; cascade takes those too.
    for (const QString& v : c.views())
        c.executeScript(QStringLiteral("-- engine: sqlite\ndrop view if exists %1;\n-- engine: postgresql\ndrop view if exists %1 cascade;\n")
                            .arg(db::q(v)));
}

void createViews(db::Connection& c)
{
    try {
        c.executeScript(currentViews());
    } catch (const db::Error& e) {
        throw e.withPrefix(QStringLiteral("views.sql: "));
    }
}

} // namespace

void replaceViews(db::Connection& c)
{
    dropViews(c);
    createViews(c);
}

int knownVersion(const std::vector<Migration>& list)
{
    return list.empty() ? 1 : std::max(1, list.back().version);
}

int databaseVersion(const db::Connection& c)
{
    if (!c.hasTable(kVersionTable))
        return 1;
    const QVariant v = c.scalar(QStringLiteral("select max(%1) from %2").arg(db::q(QStringLiteral("版本")), db::q(kVersionTable)));
    return v.isNull() ? 1 : std::max(1, v.toInt());
}

namespace {

void raiseVersion(db::Connection& c, int version)
{
    // A database made before the table existed gets it with its first migration.
    if (!c.hasTable(kVersionTable))
        c.exec(QStringLiteral("create table %1 (%2 INTEGER NOT NULL)").arg(db::q(kVersionTable), db::q(QStringLiteral("版本"))));
    c.exec(QStringLiteral("delete from %1").arg(db::q(kVersionTable)));
    c.exec(QStringLiteral("insert into %1 (%2) values (?)").arg(db::q(kVersionTable), db::q(QStringLiteral("版本"))), {version});
}

void apply(db::Connection& c, const Migration& m, bool last)
{
    dropViews(c);
    try {
        c.executeScript(m.sql);
    } catch (const db::Error& e) {
        throw e.withPrefix(m.name + QStringLiteral(": "));
    }
    raiseVersion(c, m.version);
    if (last)
        createViews(c);
}

} // namespace

int applyMigrations(db::Connection& c, const std::vector<Migration>& list)
{
    for (const Migration& m : list) {
        // No other writer meanwhile, another process's migration included.
        db::Transaction tx(c, db::Transaction::Alone);
        // Read inside the transaction: another process may have applied it meanwhile.
        if (m.version <= databaseVersion(c))
            continue;
        apply(c, m, &m == &list.back());
        tx.commit();
    }
    return databaseVersion(c);
}

void applyMigrationsInTransaction(db::Connection& c, const std::vector<Migration>& list)
{
    for (const Migration& m : list)
        if (m.version > databaseVersion(c))
            apply(c, m, false);
}

int migrateDatabase(const QString& connectionString, const std::vector<Migration>& list)
{
    {
        const int at = databaseVersion(db::Connection::open(connectionString));
        if (at >= knownVersion(list))
            return at;
    }
    // A workstation killed during its migration leaves the server finishing the statement
    // for a second or two: a start right after it waits that long rather than refuse.
    db::ExclusiveUse use(connectionString, 5000);
    return applyMigrations(use.connection(), list);
}

} // namespace schema
