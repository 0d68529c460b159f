#pragma once
// A table of one row without key (the company card, the custom pay items, the print margins):
// its row read, written in place or replaced, on the caller's connection.
#include <QString>
#include <QStringList>
#include <optional>

namespace db {
class Connection;
}

namespace orvane {

// A table of one row without key.
struct SingleRowTable {
    QString table;
    QStringList columns;
};

// The first row's values as stored (Null as empty text), nullopt for an empty table.
// Throws db::Error.
std::optional<QStringList> ReadSingleRow(db::Connection& conn, const SingleRowTable& t);
// Writes the values into the first row, or adds it when the table has none, in one
// transaction. Without a key the first row is found by its stored values, so a copy of
// it further on would change with it. Throws db::Error (nothing written).
void WriteSingleRow(db::Connection& conn, const SingleRowTable& t, const QStringList& values);
// Makes the values the table's only row: every row deleted and the one inserted in one
// transaction, so that a failure keeps the rows as they were. Throws db::Error.
void ReplaceSingleRow(db::Connection& conn, const SingleRowTable& t, const QStringList& values);

} // namespace orvane
