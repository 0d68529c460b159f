#pragma once
// The rows a layout prints: either the result of the query the layout builds, or the
// two-dimensional array a window hands over (`取得欲列印陣列資料`). Indexing follows the array
// the windows build: at(column, row), both from 0; lastColumn() and lastRow() are the upper
// bounds of the two dimensions. Columns may carry names, so bound fields find them.
#include <QString>
#include <QStringList>
#include <QVariant>
#include <vector>

class QSqlQuery;

namespace report {

class Table {
public:
    Table() = default;
    // Named columns, no rows yet.
    explicit Table(QStringList columns);
    // Unnamed columns, every cell null.
    Table(int columns, int rows);

    // Any row set with columns() and rows offering values() (the database layer's Rows).
    template <class Rows>
    static Table fromRows(const Rows& rows)
    {
        Table t(rows.columns());
        for (const auto& r : rows)
            t.appendRow(std::vector<QVariant>(r.values().begin(), r.values().end()));
        return t;
    }
    // Every remaining row of an executed query.
    static Table fromQuery(QSqlQuery& query);

    void appendRow(std::vector<QVariant> values); // padded or cut to the column count

    int columnCount() const { return int(columns_.size()); }
    int rowCount() const { return rows_; }
    int lastColumn() const { return columnCount() - 1; }
    int lastRow() const { return rows_ - 1; }
    bool isEmpty() const { return rows_ == 0; }

    const QVariant& at(int column, int row) const;
    QVariant& at(int column, int row);
    // Text of a cell as printed: null gives "" (not trimmed). By name, an unknown column
    // throws report::Error.
    QString text(int column, int row) const;
    QString text(const QString& column, int row) const;

    const QStringList& columns() const { return columns_; }
    int columnIndex(const QString& name) const; // -1 when there is no such column
    // The cell of a named column; throws report::Error for an unknown name.
    const QVariant& value(int row, const QString& column) const;

private:
    QStringList columns_;
    int rows_ = 0;
    std::vector<QVariant> cells_; // row by row
};

} // namespace report
