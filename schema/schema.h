#pragma once
#include "schema/version.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

namespace schema {

// The schema files in load order, (file name, SQL text): the tables, their initial rows and
// indexes as version 1 made them. The views are version.h's currentViews().
std::vector<std::pair<QString, QString>> scripts();

// Creates a new database file at path holding every table, view and initial row, at the
// version of the embedded migrations (version.h): the files' version 1, then each
// migration, then the views.
// Throws db::Error; a half-made file is removed.
void createDatabase(const QString& path);
// The same for either kind of database named by a connection string: a file that must not
// exist yet, or a server database (or schema) that holds no table yet.
void createDatabaseFor(const QString& connectionString);
// A database of the schema files alone, as a shop's version 1 had its tables: without any
// migration or view (for the tests of the migrations, which make the views).
void createVersionOneFor(const QString& connectionString);

// A column as the schema declares it: its type and the note beside it ("9", "10 digits",
// "5, YYYMM"; the length limits and forms the windows keep).
struct ColumnNote {
    QString type;
    QString note;
};
// Every column's declaration, keyed "table|column", wherever it was made: the schema files'
// CREATE TABLE and each migration's CREATE TABLE or ADD COLUMN ("alter table "T" add column
// "C" TEXT; -- 9"), a later migration's holding.
QHash<QString, ColumnNote> columnNotes(const std::vector<Migration>& list = migrations());

// The database password of a command-line tool that makes or fills a server database: the
// setting ORVANE_DB_PASSWORD, else the default; with fromInput the first line of standard
// input instead, kept off the command line and the environment. False when standard input
// cannot be read.
bool toolPassword(bool fromInput, QString* password);

} // namespace schema
