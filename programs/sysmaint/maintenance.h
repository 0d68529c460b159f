#pragma once
// Sysmaint's work on the database, apart from its windows: the upkeep stamps and the
// default backup target, the clearing and the text export.
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

namespace db {
class Connection;
class Error;
}

namespace sysmaint {

// "[" + computer + "] " + "yyyy/MM/dd" + two blanks + "HH:mm:ss".
QString UpkeepStamp(const QString& computer, const QDateTime& now);

struct UpkeepStamps {
    QString backup;       // 備份時間
    QString compaction;   // 重整時間
    QString companyName;  // 公司名稱 of the company card
};
// The stamps of 系統資料 and the company name, each trimmed, Null read as "". On a failure
// the error is given and the outputs keep what was read before it.
UpkeepStamps ReadUpkeepStamps(const QString& connectionString, std::optional<db::Error>* failure);
// Writes each stamp that is not empty into the one row of 系統資料 (added when there is
// none; every row but the first is left alone). Throws db::Error.
void SaveUpkeepStamps(const QString& connectionString, const QString& backupStamp, const QString& compactionStamp);

// Sysmaint's refusal when another session holds the database, naming it where the server
// knows who (the workstation and program, and since when).
QString InUseSentence(const db::Error& e);

// The default backup file: folder + the first four characters of the company name (with
// "/", "\" and control characters as "_") + "-" + the ROC date + ".mdb", or ".dump" for a
// server database.
QString DefaultBackupTarget(const QString& folder, const QString& companyName, const QDate& today, bool server);
// The pg_dump that backs up a server database: the Programs/pg_dump setting, else the
// one on the PATH; empty when there is none.
QString PgDumpProgram(const QString& programFolder);
// The backup's completion message: for a server database also how its archive is
// restored on the server's port, into a new database owned by role that the workstations
// are then pointed at.
QString BackupDoneMessage(bool server, const QString& role, const QString& port, const QString& target);

// The tables a clearing keeps: the settings, users, company, tickets and the schema's
// version; with keepLists
// also the reference lists.
QStringList KeptTables(bool keepLists);
// Empties every base table the database lists but the kept ones, one statement each, no
// transaction around them. Throws db::Error at the first table that fails; the tables
// before it stay empty, those after it keep their rows.
void ClearDatabase(const QString& connectionString, bool keepLists);

// The three tables the export offers, in the order of its options.
QString ExportTable(int option);
// One entry of the export: a text without its leading and trailing blanks (U+0020 only), a
// number as the shortest plain decimal that reads back as the same value ("0.00005",
// "1000000000000000", never an exponent).
QString ExportEntry(const QVariant& value);
// Writes every row of table to path as comma-separated Big5 lines (CR LF): Null as ";",
// other values trimmed of blanks, numbers in plain decimals, 密碼 always empty. The file is
// started beside the name before the query runs and replaces the name when the export ends,
// also after a failure (with the lines written so far); a link there is replaced, not
// followed. Throws db::Error, or ExportFileError when the file cannot be written.
struct ExportFileError {
    QString message;
};
void ExportTextFile(const QString& connectionString, const QString& table, const QString& path);

} // namespace sysmaint
