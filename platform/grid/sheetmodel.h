/*
 * Keeps the sheet's texts only as far as they are written, beside an extent that the view sees as
 * its row and column count. setText, clearRange, deleteRows and the resize methods end their edits
 * with trim(), so the number of stored rows doubles as the last used row. Formats live apart, in a
 * map keyed by row, and data() joins them with per-column lists that may be shorter than the
 * extent. Rows and columns count from 0. The fields are public and send no signal when written
 * directly; dataChanged comes from the methods.
 */
#pragma once
// The sheet grid's cells as a table model: the texts by row, the rows' formats, the columns'
// headings, alignment and decimals. Inside the grid only (sheetgrid.cpp and its parts).
#include <QAbstractTableModel>
#include <QColor>
#include <QFont>
#include <QModelIndex>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <map>
#include <vector>

#include "platform/ui/wholetext.h"

namespace grid {

inline constexpr int DefaultMaxRow = 16384;
inline constexpr int DefaultMaxCol = 10;
inline constexpr double DefaultWidthChars = 9;

// A number written as text, rounded half away from zero on its decimal digits to the
// given number of decimals; text that is no plain number comes back unchanged.
QString roundedText(const QString& text, int decimals);

struct RowFormat {
    QColor fill;
    bool hasFont = false;
    QFont font;
    QColor color;
    int borders = 0;
    QColor borderColor;
    // borderColor is left out because it means nothing while borders is 0, and the font counts
    // through hasFont because a QFont has no invalid state to test.
    bool empty() const { return !fill.isValid() && !hasFont && !color.isValid() && borders == 0; }
};

class SheetModel : public QAbstractTableModel {
public:
    int maxRow = DefaultMaxRow;
    int maxCol = DefaultMaxCol;
    std::vector<QStringList> cells;   // row r (from 0) → its texts, as far as written
    std::map<int, RowFormat> formats; // by row from 0
    QStringList headings;
    std::vector<Qt::Alignment> alignment;
    std::vector<int> decimals;
    std::vector<bool> fitsText;             // by column: its texts drawn whole (setColumnFitsText)
    std::function<int(int)> textRoom;       // the pixels column c gives its text
    std::function<QFont()> ownFont;         // the grid's font

    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : maxRow; }
    int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : maxCol; }

    QString text(int r, int c) const
    {
        if (r < 0 || size_t(r) >= cells.size())
            return QString();
        // Rows may be shorter than the extent; value() gives an empty string for a column past the
        // row's end.
        return cells[size_t(r)].value(c);
    }

    // False means outside the extent. Writing the text a cell already shows returns true without a
    // signal.
    bool setText(int r, int c, const QString& t)
    {
        if (r < 0 || c < 0 || r >= maxRow || c >= maxCol)
            return false;
        if (text(r, c) == t)
            return true;
        if (size_t(r) >= cells.size()) {
            if (t.isEmpty())
                return true;
            cells.resize(size_t(r) + 1);
        }
        QStringList& row = cells[size_t(r)];
        while (row.size() <= c)
            row.append(QString());
        row[c] = t;
        // Emptying the last used cell lets trim() drop the very row written to, so the reference
        // row must not be used after this. The index below stays valid, as it depends on the
        // extent and not on the stored rows.
        trim();
        const QModelIndex i = index(r, c);
        emit dataChanged(i, i);
        return true;
    }

    // Drops empty rows at the end, so that the last row stored is the last one used.
    void trim()
    {
        // Blank rows between used ones stay: with texts in rows 0 and 2 and nothing in row 4, five
        // stored rows shrink to three.
        while (!cells.empty()) {
            bool used = false;
            for (const QString& s : cells.back())
                used = used || !s.isEmpty();
            if (used)
                break;
            cells.pop_back();
        }
    }

    int lastRow() const { return int(cells.size()); }

    void changedRows(int r1, int r2)
    {
        // The end is cut to the extent. An empty range sends nothing, as when clearAll() runs on
        // an empty sheet and passes 0 and -1.
        if (maxRow > 0 && maxCol > 0 && r1 <= r2)
            emit dataChanged(index(qMax(0, r1), 0), index(qMin(r2, maxRow - 1), maxCol - 1));
    }

    void clearAll()
    {
        // Taken before the clearing, since lastRow() is read from cells.
        const int last = lastRow();
        cells.clear();
        changedRows(0, last - 1);
    }

    void clearRange(int r1, int c1, int r2, int c2)
    {
        for (int r = r1; r <= r2 && size_t(r) < cells.size(); ++r) {
            QStringList& row = cells[size_t(r)];
            for (int c = c1; c <= c2 && c < row.size(); ++c)
                row[c].clear();
        }
        trim();
        changedRows(r1, r2);
    }

    // Needs 0 <= r1 <= r2. The extent stays the same: the rows below move up and blank ones take
    // their place at the end.
    void deleteRows(int r1, int r2)
    {
        const int count = r2 - r1 + 1;
        const int last = lastRow();
        if (size_t(r1) < cells.size())
            cells.erase(cells.begin() + r1, cells.begin() + qMin<qsizetype>(r2 + 1, qsizetype(cells.size())));
        // Built anew because the keys change. Deleting rows 1 to 2 gives a count of 2, so the
        // format of row 3 lands on row 1, and the formats of the deleted rows are left behind.
        std::map<int, RowFormat> moved;
        for (auto& [row, f] : formats) {
            if (row < r1)
                moved[row] = f;
            else if (row > r2)
                moved[row - count] = f;
        }
        formats.swap(moved);
        trim();
        // Announced down to the sheet's end, since formats can move below the last stored text
        // too.
        changedRows(r1, qMax(last, maxRow) - 1);
    }

    // Points into the map, so the pointer must not be kept across deleteRows(), which replaces the
    // entries.
    const RowFormat* format(int r) const
    {
        auto it = formats.find(r);
        return it == formats.end() ? nullptr : &it->second;
    }

    QVariant data(const QModelIndex& i, int role) const override
    {
        if (!i.isValid())
            return {};
        const RowFormat* f = format(i.row());
        switch (role) {
        case Qt::DisplayRole: {
            const QString t = text(i.row(), i.column());
            // A column without an entry gets -1, which shows the text as stored. With 2 decimals a
            // stored 12.5 displays as 12.50, while EditRole still gives 12.5.
            const int d = decimals.size() > size_t(i.column()) ? decimals[size_t(i.column())] : -1;
            return d >= 0 && !t.isEmpty() ? roundedText(t, d) : t;
        }
        case Qt::EditRole:
            return text(i.row(), i.column());
        case Qt::TextAlignmentRole:
            if (alignment.size() > size_t(i.column()))
                return QVariant::fromValue(alignment[size_t(i.column())]);
            return QVariant::fromValue(Qt::Alignment(Qt::AlignLeft | Qt::AlignVCenter));
        case Qt::BackgroundRole:
            if (f && f->fill.isValid())
                return f->fill;
            return {};
        case Qt::FontRole: {
            const bool fits = fitsText.size() > size_t(i.column()) && fitsText[size_t(i.column())] && textRoom && ownFont;
            if (!fits)
                return f && f->hasFont ? QVariant(f->font) : QVariant();
            const QFont own = f && f->hasFont ? f->font : ownFont();
            // The displayed text is measured, not the stored one, because rounding can change its
            // length.
            const QString t = data(i, Qt::DisplayRole).toString();
            const QFont fitted = ui::textFittingFont(own, t, textRoom(i.column()));
            // No font is returned when the grid's own already fits, so the view goes on using its
            // font.
            return fitted == own && !(f && f->hasFont) ? QVariant() : QVariant(fitted);
        }
        case Qt::ForegroundRole:
            if (f && f->color.isValid())
                return f->color;
            return {};
        default:
            return {};
        }
    }

    QVariant headerData(int section, Qt::Orientation o, int role) const override
    {
        if (role != Qt::DisplayRole)
            return {};
        if (o == Qt::Vertical)
            return section + 1;
        return headings.value(section);
    }

    Qt::ItemFlags flags(const QModelIndex& i) const override
    {
        // Without ItemIsEditable the view's own edit triggers open no editor.
        return i.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
    }

    void resizeRows(int rows)
    {
        if (rows > maxRow) {
            // Qt wants the first and last new row before the count changes: growing from 10 to 12
            // announces 10 to 11. No cells are stored for them until a text is written.
            beginInsertRows({}, maxRow, rows - 1);
            maxRow = rows;
            endInsertRows();
        } else if (rows < maxRow) {
            beginRemoveRows({}, rows, maxRow - 1);
            maxRow = rows;
            if (cells.size() > size_t(rows))
                cells.resize(size_t(rows));
            trim();
            endRemoveRows();
        }
    }

    void resizeCols(int cols)
    {
        if (cols > maxCol) {
            beginInsertColumns({}, maxCol, cols - 1);
            maxCol = cols;
            endInsertColumns();
        } else if (cols < maxCol) {
            beginRemoveColumns({}, cols, maxCol - 1);
            maxCol = cols;
            for (QStringList& row : cells) {
                while (row.size() > cols)
                    row.removeLast();
            }
            // A row whose texts all lay in the removed columns is blank now and must not count as
            // the last used one.
            trim();
            endRemoveColumns();
        }
    }
};

} // namespace grid
