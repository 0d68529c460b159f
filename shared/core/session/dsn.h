#pragma once
// The file DSN Orvane.DSN in the program folder: the install kind and, on a workstation,
// where the database file is; and the connection string built from it.
#include <QString>
#include <optional>

namespace orvane {

inline constexpr char kDatabaseFileName[] = "Orvane.mdb";
inline constexpr char kDsnFileName[] = "Orvane.DSN";

struct DsnSettings {
    QString SiteKind;
    QString DataFolder;
};

// The reading rule over the file's text (nullopt: missing or unreadable). On a workstation
// ("Site=C") the data folder is the part of the DBQ= value before Orvane.mdb; otherwise,
// and whenever that gives nothing, the program folder.
DsnSettings ParseDsnText(const std::optional<QString>& text, const QString& programFolder);
// Reads Orvane.DSN of the folder (Big5) by that rule. Never fails.
DsnSettings ReadDsnFile(const QString& programFolder);
// Sets ctx.SiteKind and ctx.DataFolder from the program's own file DSN.
void ReadDsnFile();

struct DatabaseServerSettings;

QString BuildConnectionString(const QString& dbPassword, const QString& dataFolder);
// Sets ctx.ConnectionString from ctx.DbPassword, ctx.DataFolder and ctx.DatabaseServer.
void BuildConnectionString();
// The same for a shop's server when one is set (Orvane.ini): the connection string names
// the server, in the same form, and carries the password setting; the data folder keeps
// the file DSN's meaning but holds no database.
QString BuildConnectionString(const QString& dbPassword, const QString& dataFolder, const DatabaseServerSettings& server);

// The fourteen lines a workstation's file DSN holds for a data folder, CR LF ended.
QString DsnFileText(const QString& dataFolder);
// Replaces Orvane.DSN of the program folder (Big5). The old file stays as it was when the
// new one cannot be written; false then.
bool WriteDsnFile(const QString& programFolder, const QString& dataFolder);
// For ctx.DataFolder in the program's own folder.
bool WriteDsnFile();

// The workstation's name; empty when the system does not give it.
QString ReadComputerName();

} // namespace orvane
