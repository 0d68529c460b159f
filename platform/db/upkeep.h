#pragma once
// The upkeep of a database as a whole: the file's integrity check and repair copy, its
// companions and their replacement, and, on both engines, exclusive use, compaction and
// a checked backup copy.
#include "db.h"

#include <QString>
#include <QStringList>

namespace db {

// ---------------------------------------------------------------- the embedded file

// The first n bytes of a file (fewer when it is shorter; empty when it cannot be read),
// read through the engine's own file handling. Reading a file any other way is unsafe
// while this process may have it open as a database: closing another descriptor of it
// releases every lock the process's connections hold on it.
QByteArray fileHead(const QString& path, int n);

// Whether the file passes the engine's integrity check; the first problem otherwise.
// Never throws. The quick check leaves out the comparison of every index with its table
// (the part that takes most of the time): enough for a copy the engine has just written.
bool fileIntact(const QString& path, QString* problem = nullptr);
bool fileQuickIntact(const QString& path, QString* problem = nullptr);

// Writes a compacted copy of the file to work (which must not exist). When the compaction
// cannot read the file (it copies indexes as they are, damaged ones too), the copy is
// rebuilt from the tables' rows alone instead, and its indexes built anew. Throws
// db::Error; a half-written work file is left for the caller to remove.
void copyRepairedFile(const QString& path, const QString& work);

// The file and the companions the engine keeps beside it (write-ahead log, its index,
// a rollback journal, the writers' queue).
QStringList withCompanions(const QString& path);
void removeWithCompanions(const QString& path);

// Whether candidate names the database file or one of its companions: the same file by
// identity when it exists, else the same absolute path.
bool namesDatabaseFile(const QString& candidate, const QString& databasePath);
// Whether two paths name one existing file (device and inode), whatever their spelling.
bool sameFile(const QString& a, const QString& b);

// Whether another process has the file open. Closes this process's kept handles first;
// the last connection to close folds the write-ahead log into the file and removes it, so
// a log still present belongs to someone else. Stricter than exclusiveUse: a file that is
// to be replaced must not be open anywhere, idle or not.
bool openElsewhere(const QString& path);

// Puts a finished copy in place of target by one rename that replaces it, so the target
// is at every moment either the old file or the whole copy. The copy's companions go
// first; this process's handles of both are closed. Throws db::Error.
void replaceByRename(const QString& copy, const QString& target);

// ---------------------------------------------------------------- both engines

// The database to itself for a piece of work: refused (Error::Cause::InUse) while another
// process holds a transaction or a lock on it; connections that are merely kept open, idle,
// do not count, nor sessions of other databases on the same server. On the server the claim
// is held until the object goes (other writers wait meanwhile), and is tried again for up
// to waitMs before it is refused; on the file the engine's own write lock guards each step.
class ExclusiveUse {
public:
    explicit ExclusiveUse(const QString& connectionString, int waitMs = 0);
    ~ExclusiveUse();
    ExclusiveUse(const ExclusiveUse&) = delete;
    ExclusiveUse& operator=(const ExclusiveUse&) = delete;
    Connection& connection() { return c_; }

private:
    Connection c_;
    bool server_ = false;
};

// Who held the server's database when exclusive use was refused: the workstation, the
// program and since when ("PC-01 的 Mainpanel，自 12/19 15:42:10 起"). Empty when not known
// (the file; a holder gone meanwhile; another error).
QString inUseHolder(const Error& e);

// Compacts the database in place (the file's VACUUM; on the server VACUUM (FULL, ANALYZE)
// of each table of its schema), under exclusive use. The file is never missing meanwhile.
// Throws db::Error (isInUse() when refused).
void compactDatabase(const QString& connectionString);

// Writes a copy of the database to target: a compacted file (VACUUM INTO), or on the
// server a pg_dump archive in custom format made by the program pgDump, given the
// password in its environment. The copy goes to target + ".part", is checked (the file's
// quick integrity check; pg_restore --list beside pg_dump) and only then renamed over target,
// so an old backup goes only for a complete, checked copy. A target that names the
// database or a companion is refused before anything is written. Throws db::Error.
// A failure other than InUse says so naming target, the engine's or the system's own
// text as its detail.
void backupDatabase(const QString& connectionString, const QString& target, const QString& pgDump = QString());
// What backupDatabase refuses before any work: an empty target, or for the file one that
// names the database or a companion. Throws db::Error with the sentence to show.
void checkBackupTarget(const QString& connectionString, const QString& target);

} // namespace db
