/*
 * Keeps a grid of cells in one flat vector, row after row, with the column names beside it. Rows
 * enter through appendRow or the sized constructor, and both keep the cell count at columns times
 * rows. Reads by position or by name end in the const at(), which checks the bounds and throws
 * report::Error.
 */
#include "table.h"

#include "error.h"
#include "format.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace report {

Table::Table(QStringList columns) : columns_(std::move(columns)) {}

Table::Table(int columns, int rows)
    : rows_(rows), cells_(size_t(columns) * size_t(rows))
{
    for (int i = 0; i < columns; ++i)
        columns_.append(QString());
}

Table Table::fromQuery(QSqlQuery& query)
{
    const QSqlRecord rec = query.record();
    QStringList names;
    for (int i = 0; i < rec.count(); ++i)
        names.append(rec.fieldName(i));
    Table t(names);
    while (query.next()) {
        std::vector<QVariant> values;
        values.reserve(size_t(rec.count()));
        for (int i = 0; i < rec.count(); ++i)
            values.push_back(query.value(i));
        t.appendRow(std::move(values));
    }
    return t;
}

void Table::appendRow(std::vector<QVariant> values)
{
    // Padding with null variants or cutting keeps the rows equally long, which the index sum in
    // at() relies on.
    values.resize(size_t(columnCount()));
    cells_.insert(cells_.end(), std::make_move_iterator(values.begin()),
                  std::make_move_iterator(values.end()));
    ++rows_;
}

const QVariant& Table::at(int column, int row) const
{
    if (column < 0 || column >= columnCount() || row < 0 || row >= rows_)
        throw Error(QStringLiteral("cell (%1, %2) lies outside the rows").arg(column).arg(row));
    // With 3 columns, at(1, 2) reads cell 2 * 3 + 1 = 7.
    return cells_[size_t(row) * size_t(columnCount()) + size_t(column)];
}

QVariant& Table::at(int column, int row)
{
    return const_cast<QVariant&>(static_cast<const Table*>(this)->at(column, row));
}

QString Table::text(int column, int row) const { return plainText(at(column, row)); }

QString Table::text(const QString& column, int row) const { return plainText(value(row, column)); }

// Where two columns share a name the first one is found, since indexOf searches from the front.
int Table::columnIndex(const QString& name) const { return int(columns_.indexOf(name)); }

const QVariant& Table::value(int row, const QString& column) const
{
    const int c = columnIndex(column);
    if (c < 0)
        throw Error(QStringLiteral("the rows have no column %1").arg(column));
    return at(c, row);
}

} // namespace report
