#pragma once
// Where the programs live and the installation's settings beside them.
#include <QString>

namespace orvane {

// The folder that holds the running program, without a trailing separator except at the
// root. The environment variable ORVANE_PROGRAM_DIR overrides it (tests, a moved install).
QString ProgramFolder();

// The folder followed by the native separator, not doubled when it already ends in one.
QString WithSeparator(const QString& folder);

// The database password every existing database file carries.
inline constexpr char kDefaultDbPassword[] = "kvor7158";

// The database password setting: the environment variable ORVANE_DB_PASSWORD, else the
// key Database/Password of Orvane.ini in the program folder, else the default. The key's
// value is read as written ("," ";" and blanks inside are the password's own; blanks at
// either end are dropped); a value in double quotes is read as QSettings reads it.
QString DbPasswordSetting(const QString& programFolder);

// The operation password an upgrade gives the password settings when the job-save or the
// pricing password is in use and they have none: the environment variable
// ORVANE_DEFAULT_OPERATION_PASSWORD, else Database/DefaultOperationPassword of Orvane.ini in
// the program folder, else "8063". Stored as a hash like every operation password.
QString DefaultOperationPasswordSetting(const QString& programFolder);

struct DatabaseServerSettings;
// The database server setting of Orvane.ini in the program folder:
//   [Database]
//   Engine=postgresql
//   Host=<host name, address, or the folder of the server's socket>
//   Port=<port, empty for the default>
//   Name=<database name, default orvane>
//   User=<role, default orvane>
// The password is the database password setting above. Any other engine, or none, is the
// embedded file in the data folder (the result's Engine is empty).
DatabaseServerSettings DatabaseServerSetting(const QString& programFolder);

// The command of an outside program the suite starts (key Programs/<name> of Orvane.ini
// in the program folder, e.g. Programs/Calculator), trimmed; empty when it is not set.
QString OutsideProgramSetting(const QString& programFolder, const QString& name);

// The folder backups go to by default (key Backup/Folder of Orvane.ini in the program
// folder), trimmed; else the user's home folder.
QString BackupFolderSetting(const QString& programFolder);

} // namespace orvane
