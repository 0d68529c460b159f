#pragma once
// The schema's version and the numbered migrations that bring a shop's database from one
// version to the next. The schema files make version 1; each file of schema/migrations/,
// "NNNN-what.sql", holds the statements that make version NNNN of the one before. The
// version a program knows is that of the highest migration it carries.
#include <QString>
#include <vector>

namespace db {
class Connection;
}

namespace schema {

// The table that holds the version (one row, one column "版本").
inline const QString kVersionTable = QStringLiteral("資料庫版本");

struct Migration {
    int version = 0;
    QString name; // the file's name
    QString sql;
};

// The migrations of a folder ("NNNN-what.sql"; other files are not migrations), by number.
std::vector<Migration> migrationsIn(const QString& folder);
// The migrations embedded in the programs.
std::vector<Migration> migrations();

// The version the list brings a database to: its highest, 1 without any.
int knownVersion(const std::vector<Migration>& list = migrations());

// The views as the programs read them now (schema/views.sql): they are not versioned. A new
// database gets them after its migrations; a shop's database has every view dropped before
// each migration (a view holds the columns it reads) and the current ones made with the
// last. A migration that fails leaves the views of the ones before it dropped until the
// upgrade is finished.
QString currentViews();
// Drops every view the database holds and makes the current ones, in the caller's
// transaction. Throws db::Error.
void replaceViews(db::Connection& c);

// The version the database is at; 1 for a database without the version table. Throws
// db::Error.
int databaseVersion(const db::Connection& c);

// Applies, in order, each migration of the list above the database's version, each in one
// transaction with the version raised to its number, and returns the version reached.
// Throws db::Error: the migration that failed leaves the database as it found it, the
// ones before it stay applied.
int applyMigrations(db::Connection& c, const std::vector<Migration>& list = migrations());

// The same without a transaction of its own, inside the caller's (a new database's load).
void applyMigrationsInTransaction(db::Connection& c, const std::vector<Migration>& list = migrations());

// Brings the database named by the connection string up to the list's version under
// exclusive use (db::ExclusiveUse); a database at that version or newer is left alone and
// nothing is claimed; on the server a holder is waited for a few seconds. Returns the version
// the database is at afterwards. Throws db::Error, isInUse() when another process is working
// in it (db::inUseHolder tells who): nothing is applied then.
int migrateDatabase(const QString& connectionString, const std::vector<Migration>& list = migrations());

} // namespace schema
