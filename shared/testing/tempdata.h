#pragma once
// A throw-away data folder for tests: a fresh database of the schema and a file DSN that
// points a workstation at it. The environment variable ORVANE_TEST_ENGINE names the
// engine: "postgresql" puts the database on the server that PGHOST, PGPORT and PGUSER name
// (a database of its own beside PGDATABASE, its schema named as it, dropped at the end);
// anything else, or nothing, makes the embedded file. Each test program loads the schema
// once and copies it for each folder.
#include "platform/db/db.h"

#include <QTemporaryDir>

namespace testing {

class TempDataFolder {
public:
    TempDataFolder();
    ~TempDataFolder();
    TempDataFolder(const TempDataFolder&) = delete;
    TempDataFolder& operator=(const TempDataFolder&) = delete;
    bool isValid() const { return dir_.isValid() && !dbPath_.isEmpty(); }
    // The folder that holds Orvane.mdb, ending in "/".
    QString dataFolder() const { return dataFolder_; }
    // A program folder beside it that holds Orvane.DSN pointing at dataFolder().
    QString programFolder() const { return programFolder_; }
    // The database file (on the server engine no file is made there).
    QString dbPath() const { return dbPath_; }
    QString connectionString() const { return connectionString_; }
    // On the server engine the database that holds the folder's schema; empty on the file.
    QString serverDatabase() const { return serverDatabase_; }
    db::Connection open() const { return db::Connection::open(connectionString_); }
    // One statement on a connection of its own; a row of a table from column/value pairs.
    void exec(const QString& sql, const db::Params& params = {}) const;
    void insert(const QString& table, const QVariantMap& values) const;
    // Writes the file DSN of a workstation whose database is in dataFolder().
    void writeDsn() const;
    // Whether the tests run on the server engine (ORVANE_TEST_ENGINE=postgresql).
    static bool onServer();
    // The connection string of a new, empty database of the test engine (no schema
    // loaded), and its removal.
    static QString newDatabase();
    static void removeDatabase(const QString& connectionString);
    // On the server engine: the one connection kept for reuse is ended by the server while
    // idle, as a restarted server leaves it; the program that takes it next finds it closed
    // before its first statement and opens it anew. Nothing on the file engine.
    static void breakKeptConnection(const QString& connectionString);

private:
    QTemporaryDir dir_;
    QString dataFolder_, programFolder_, dbPath_, connectionString_, serverDatabase_;
};

} // namespace testing
