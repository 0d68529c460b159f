/*
 * Makes new databases from the SQL scripts embedded in the program, and reads column declarations
 * out of the same text. A load runs the scripts in file-name order, then the migrations, then the
 * views, all in one transaction, so an error at one step keeps the whole load from being
 * committed. After a failed full load a file database is also deleted, while a server database
 * relies on the transaction alone. The column notes are parsed from the scripts and migrations
 * without opening a connection.
 */
#include "schema.h"

#include "schema/version.h"

#include "platform/db/db.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

namespace schema {

std::vector<std::pair<QString, QString>> scripts()
{
    std::vector<std::pair<QString, QString>> out;
    QDir dir(QStringLiteral(":/schema"));
    // The two-digit prefix makes name order the load order: 02_ comes before 10_, whereas a plain
    // 2_ would sort after it.
    const QStringList names = dir.entryList({QStringLiteral("[0-9][0-9]_*.sql")}, QDir::Files, QDir::Name);
    for (const QString& n : names) {
        QFile f(dir.filePath(n));
        if (f.open(QIODevice::ReadOnly))
            out.emplace_back(n, QString::fromUtf8(f.readAll()));
    }
    return out;
}

namespace {

void load(db::Connection& c, bool migrated = true)
{
    db::Transaction tx(c);
    for (const auto& [name, sql] : scripts()) {
        try {
            c.executeScript(sql);
        } catch (const db::Error& e) {
            throw e.withPrefix(name + QStringLiteral(": "));
        }
    }
    // A new database is made as version 1 and brought up by the migrations a shop's
    // database gets, so the two never differ; the views, which are not versioned, last.
    if (migrated) {
        applyMigrationsInTransaction(c);
        replaceViews(c);
    }
    tx.commit();
}

void noteColumns(const QString& sql, QHash<QString, ColumnNote>& out)
{
    static const QRegularExpression table(QStringLiteral(R"x(^\s*CREATE\s+TABLE\s+"([^"]+)")x"), QRegularExpression::CaseInsensitiveOption);
    // For the line "C" TEXT NOT NULL, -- 9 this captures C, TEXT and 9; without a note the third
    // capture is empty. The text between type and note may hold no hyphen, or the line does not
    // match.
    static const QRegularExpression column(QStringLiteral(R"x(^\s*"([^"]+)"\s+([A-Za-z]+(?: PRECISION)?)\b[^-\n]*(?:--\s*(.*))?$)x"));
    static const QRegularExpression added(QStringLiteral(R"x(^\s*ALTER\s+TABLE\s+"([^"]+)"\s+ADD\s+(?:COLUMN\s+)?"([^"]+)"\s+([A-Za-z]+(?: PRECISION)?)\b[^-\n]*(?:--\s*(.*))?$)x"),
                                          QRegularExpression::CaseInsensitiveOption);
    QString current;
    for (const QString& line : sql.split(u'\n')) {
        if (const auto m = added.match(line); m.hasMatch()) {
            out.insert(m.captured(1) + u'|' + m.captured(2), {m.captured(3).toUpper(), m.captured(4).trimmed()});
            continue;
        }
        if (const auto m = table.match(line); m.hasMatch()) {
            current = m.captured(1);
            continue;
        }
        // Column lines count only between a CREATE TABLE line and the line that starts with the
        // closing bracket, so quoted words in other statements are not taken for columns. Columns
        // written on the CREATE line itself are not read.
        if (current.isEmpty())
            continue;
        if (line.trimmed().startsWith(u')')) {
            current.clear();
            continue;
        }
        if (const auto m = column.match(line); m.hasMatch())
            out.insert(current + u'|' + m.captured(1), {m.captured(2).toUpper(), m.captured(3).trimmed()});
    }
}

} // namespace

void createDatabase(const QString& path)
{
    // Never touch a file that is already there, not even to clean up after a failure.
    db::Connection c = db::Connection::create(path);
    try {
        load(c);
    } catch (...) {
        c = db::Connection(); // close before removing
        db::Connection::dropKept(path);
        QFile::remove(path);
        // SQLite can keep its write-ahead log and shared memory beside the database; left behind,
        // they would lie next to a new file made at the same path.
        QFile::remove(path + QStringLiteral("-wal"));
        QFile::remove(path + QStringLiteral("-shm"));
        throw;
    }
}

void createDatabaseFor(const QString& connectionString)
{
    if (db::isFileDatabase(connectionString)) {
        createDatabase(db::dataSourceOf(connectionString));
        return;
    }
    db::Connection c = db::Connection::createDatabase(connectionString);
    load(c); // one transaction: a failure leaves the database as empty as it was
}

void createVersionOneFor(const QString& connectionString)
{
    if (db::isFileDatabase(connectionString)) {
        db::Connection c = db::Connection::create(db::dataSourceOf(connectionString));
        load(c, false);
        return;
    }
    db::Connection c = db::Connection::createDatabase(connectionString);
    load(c, false);
}

// The scripts go first and the list follows in its own order, because inserting a key that exists
// replaces its value.
QHash<QString, ColumnNote> columnNotes(const std::vector<Migration>& list)
{
    QHash<QString, ColumnNote> out;
    for (const auto& [name, sql] : scripts())
        noteColumns(sql, out);
    for (const Migration& m : list)
        noteColumns(m.sql, out);
    return out;
}

bool toolPassword(bool fromInput, QString* password)
{
    *password = qEnvironmentVariable("ORVANE_DB_PASSWORD", QStringLiteral("kvor7158"));
    if (!fromInput)
        return true;
    QFile in;
    if (!in.open(stdin, QIODevice::ReadOnly))
        return false;
    QByteArray line = in.readLine();
    // An ending of CR LF takes two passes; spaces are kept as part of the password.
    while (line.endsWith('\n') || line.endsWith('\r'))
        line.chop(1);
    *password = QString::fromUtf8(line);
    return true;
}

} // namespace schema
