#pragma once
// A throw-away data folder for tests: a fresh database built from the schema and a file
// DSN that points a workstation at it.
#include "platform/db/db.h"

#include <QTemporaryDir>

namespace testing {

class TempDataFolder {
public:
    TempDataFolder();
    bool isValid() const { return dir_.isValid() && !dbPath_.isEmpty(); }
    // The folder that holds Orvane.mdb, ending in "/".
    QString dataFolder() const { return dataFolder_; }
    // A program folder beside it that holds Orvane.DSN pointing at dataFolder().
    QString programFolder() const { return programFolder_; }
    QString dbPath() const { return dbPath_; }
    QString connectionString() const;
    db::Connection open() const { return db::Connection::openFile(dbPath_); }
    // Writes the file DSN of a workstation whose database is in dataFolder().
    void writeDsn() const;

private:
    QTemporaryDir dir_;
    QString dataFolder_, programFolder_, dbPath_;
};

} // namespace testing
