#pragma once
// The one way an older database file is read: its tables (system tables left out), their
// columns, row counts and rows, every value as text or Null. Names are found in any letter
// case. Numbers read as plain decimals, yes/no as "1"/"0", dates as "yyyy/MM/dd HH:mm:ss".
// Nothing is ever written to the older file.
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

namespace legacy {

using Value = std::optional<QString>;   // nullopt: Null
using Record = std::vector<Value>;       // one value per column, in column order

class LegacyError : public std::runtime_error {
public:
    explicit LegacyError(const QString& message, const QString& detail = QString())
        : std::runtime_error(message.toStdString()), msg_(message), detail_(detail)
    {
    }
    QString message() const { return msg_; }
    // The reading library's own text behind the message, for a message box's detail;
    // empty when the message says it all.
    QString detail() const { return detail_; }

private:
    QString msg_;
    QString detail_;
};

class LegacyDatabase {
public:
    virtual ~LegacyDatabase() = default;
    // The user tables, as the file names them.
    virtual QStringList tables() const = 0;
    // The name of the table as the file writes it, found in any letter case; empty when
    // there is none.
    QString table(const QString& name) const;
    // The columns of a table (any letter case), in order. Throws LegacyError.
    virtual QStringList columns(const QString& table) const = 0;
    virtual qint64 rowCount(const QString& table) const = 0;
    // Every row of the table. Throws LegacyError when it cannot be read.
    virtual std::vector<Record> rows(const QString& table) const = 0;
};

// Position of name in names, in any letter case; -1 when absent.
int indexOfName(const QStringList& names, const QString& name);

// Opens an older file by its header: a Jet 4 (Access) file through libmdb, with or without
// a database password, or an SQLite file of this suite. Throws LegacyError for a file that
// is missing, empty, unreadable or of another kind.
std::unique_ptr<LegacyDatabase> openLegacyDatabase(const QString& path);

} // namespace legacy
