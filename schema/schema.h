#pragma once
#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

namespace schema {

// The schema scripts in load order: (file name, SQL text).
std::vector<std::pair<QString, QString>> scripts();

// Creates a new database file at path holding every table, view and initial row, at the
// version of the embedded migrations (version.h): the files' version 1, then each migration.
// Throws db::Error; a half-made file is removed.
void createDatabase(const QString& path);
// The same for either kind of database named by a connection string: a file that must not
// exist yet, or a server database (or schema) that holds no table yet.
void createDatabaseFor(const QString& connectionString);

// The database password of a command-line tool that makes or fills a server database: the
// setting ORVANE_DB_PASSWORD, else the default; with fromInput the first line of standard
// input instead, kept off the command line and the environment. False when standard input
// cannot be read.
bool toolPassword(bool fromInput, QString* password);

} // namespace schema
