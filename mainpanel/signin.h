#pragma once
// What the sign-in window does with the database, kept apart from the window: the check
// of a name and password, the user list, the first administrator of an empty users table
// and the change of the database path.
#include "shared/core/session/context.h"
#include "schema/version.h"

#include <QString>
#include <QStringList>

namespace db {
class Connection;
class Error;
}

namespace mainpanel {

// The administrator's detail strings after a sign-in: thirty "1" in every area, except
// "111111110" for 基本資料.
void ApplySignInAdministratorFill(orvane::AreaTexts& details);

// The sign-in's first step: a database of an older version than the suite's is brought up
// to it by the migrations (schema::migrateDatabase), under exclusive use. Returns false,
// the clerk told why, when it could not be: another workstation is working in it (nothing
// applied), or a migration failed (that one undone). A database that cannot be read is
// left to the sign-in's own checks.
bool UpdateDatabaseVersion(const QString& connectionString,
                           const std::vector<schema::Migration>& list = schema::migrations());

// Checks the name and the password as typed against 使用者資料 and, when they match,
// fills the user, the administrator name, the employee code and the rights of c and mints
// the launch ticket that the started programs are given. Returns orvane::DataStatus:
// Done, NothingToDo (no such user), Failed (wrong password, or an error already shown
// titled "檢查使用者密碼錯誤") or EngineFailure (the database file is damaged; nothing
// shown). A stored password is a hash; an empty stored password accepts only an empty box.
int CheckSignIn(orvane::SignInContext& c, const QString& name, const QString& password);

// Drops the launch tickets this process's sign-ins minted, when the main program ends: no
// program started afterwards is vouched for by them. Reports nothing; a database that
// cannot be reached leaves them to run out.
void DropSignInTickets();

// Whether a database error is the engine's general failure over a damaged file.
bool IsEngineFailure(const db::Error& e);

// The sign-in's first check: the database file exists, or, on a server database, the
// server answers (its refusal in *why, the server's own text in *detail).
bool DatabaseReachable(const QString& connectionString, QString* why = nullptr, QString* detail = nullptr);

// The user names for the name list, administrators first, each trimmed. Throws db::Error;
// rows read before a failure are in *partial when given.
QStringList ReadUserList(const QString& connectionString, QStringList* partial = nullptr);

// Whether the users table exists and holds no row. Throws db::Error.
bool UsersTableEmpty(db::Connection& conn);

// Creates the first user of an empty users table: the administrator, every area open and
// every function allowed. Returns false, changing nothing, when a user exists by then.
// The password is stored as its hash. Throws db::Error.
bool CreateFirstAdministrator(db::Connection& conn, const QString& name, const QString& password);

enum class PathChange {
    Changed,        // data folder, file DSN and connection string name the chosen file
    FileMissing,    // the chosen file does not exist
    NotDatabase,    // the chosen path does not name the database file
    DsnNotWritten,  // the file DSN could not be written; nothing changed
};

// Points the installation at the database file the user chose: the file DSN of the
// program folder is rewritten first, and only when that succeeded do the data folder and
// the connection string of c follow.
PathChange ChangeDatabasePath(orvane::SignInContext& c, const QString& programFolder, const QString& chosenPath);

} // namespace mainpanel
