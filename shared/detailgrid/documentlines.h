#pragma once
// DocumentLines: the lines grid (fml明細) of a document window — a purchase order, a
// quotation, an invoice, an outsourcing order. It holds what every such grid does, so that
// each document keeps only its columns, its entry rules and its data:
//
//   - the grid laid out from the document's columns (headings, widths, alignment, hidden
//     columns, row height, a fixed number of rows);
//   - rows 1 to LineCount are the document's lines: clear() empties them, load() writes the
//     stored ones from cell (1, 1), afterFill() counts the current row in after an entry or
//     a look-up, and the delete button takes the current row out (the rows below move up);
//   - the delete button is enabled on a counted row (refreshButtons), the help button where
//     the current column has a look-up (helpColumns);
//   - F9, and the help button, on a row under a filled one opens the column's look-up
//     (help); Delete outside an edit empties the cells that go with the column's
//     (emptyOnDelete); a document that may not be changed takes no key (mayEdit);
//   - typing under a wholly blank row is dropped with "前一列資料尚未輸入!", the rest goes
//     through the column's key rule (filterKey);
//   - an edit of a column that continues its text starts with the cell's text
//     (continuingColumns);
//   - the end of an edit: the grid stores nothing itself, the document writes the cell by
//     the column's rule (takeEntry); an entry that stands gives the grid the focus back and
//     counts its row;
//   - linesChanged runs after every change of the lines, so the window's totals follow.
//
// The grid's events are wired here; a document whose own procedures take some of them (the
// quotation's) wires those itself.
#include "shared/widgets/gridhelpers.h"

#include "platform/grid/sheetgrid.h"

#include <QString>
#include <functional>
#include <initializer_list>
#include <utility>
#include <vector>

class QPushButton;
class QWidget;

namespace db {
class Rows;
}

namespace orvane {

// One column of a lines grid as it is shown.
struct LineColumn {
    LineColumn(QString heading, double width = -1, Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter,
               bool hidden = false)
        : heading(std::move(heading)), width(width), align(align), hidden(hidden)
    {
    }
    QString heading;
    double width;                  // characters of the grid font; below 0: the grid's own
    Qt::Alignment align;
    bool hidden;
};

struct LineLayout {
    std::vector<LineColumn> columns;   // column c + 1 of the grid
    int rows = 0;                      // a fixed number of rows; 0: the grid's own
    int rowHeight = 450;               // twips
    QList<int> helpColumns;            // columns with a look-up (F9, the help button)
    QList<int> continuingColumns;      // an edit starts with the cell's text, typing extends it
    // The line amount: quantity × price into the amount column (0: none).
    int quantityColumn = 0, priceColumn = 0, amountColumn = 0;
};

class DocumentLines {
public:
    virtual ~DocumentLines();
    // The grid's handlers hold this object.
    DocumentLines(const DocumentLines&) = delete;
    DocumentLines& operator=(const DocumentLines&) = delete;

    grid::SheetGrid* grid() const { return grid_; }

    // After every change of the lines: the window recomputes and shows its totals.
    std::function<void()> linesChanged;

    int LineCount = 0;

    // LineCount 0 and the grid emptied (a new document, a kind change).
    virtual void clear();
    // The stored lines by position from cell (1, 1); LineCount their number.
    void load(const db::Rows& rows);
    // Rows 1 to LineCount, every column.
    GridLines lines() const;
    // The amount column's texts of rows 1 to LineCount.
    std::vector<QString> amounts() const;

    // After an entry or a fill of the current row: LineCount reaches it, the buttons
    // follow, linesChanged.
    void afterFill();
    // The buttons after LineCount changed: delete enabled exactly on a counted row.
    virtual void refreshButtons();

    // The grid's events.
    void fml明細_EndEdit(grid::EditEvent& e);
    void fml明細_KeyDown(ui::KeyDown& k);
    virtual void fml明細_KeyPress(ui::KeyChar& k);
    void fml明細_StartEdit(grid::EditEvent& e);
    virtual void fml明細_SelChange();
    // The delete button: the current row goes, the rows below move up.
    void cmd刪除_Click();
    // The help button: F9 in the grid, which gets the focus.
    void cmd輔助_Click();

protected:
    DocumentLines(const LineLayout& layout, grid::SheetGrid* grid, QPushButton* deleteButton,
                  QPushButton* lookupButton, QWidget* dialogParent);

    // ---- the document's rules (all optional)
    // The end of an edit of the column: the cell, and others of the row, written from the
    // typed text; false when the entry does not stand (refused: the row is not counted).
    virtual bool takeEntry(int row, int col, QString text);
    // False while the document on screen may not be changed: no key, no typing, no delete.
    virtual bool mayEdit() const { return true; }
    // F9 in a column with a look-up, on the row given, after the grid ended its edit.
    virtual void help(int row, int col);
    // Delete outside an edit in the column: the cells of the row that go with it emptied.
    virtual void emptyOnDelete(int row, int col);
    // Whether the key opens the look-up (F9 by default, with any shift state).
    virtual bool isHelpKey(const ui::KeyDown& k) const;
    // A character typed in the column (a row under a filled one): change it, or 0 drops it.
    virtual void filterKey(int col, ui::KeyChar& k);
    // The line amount of a quantity and a price, as the amount column shows it (by default
    // their exact decimal product in whole units).
    virtual QString lineAmount(const QString& quantity, const QString& price) const;

    // ---- for the documents' own handlers
    bool hasHelp(int col) const { return layout_.helpColumns.contains(col); }
    void changed();
    // Typing under a wholly blank row: the key is dropped with "前一列資料尚未輸入!" and
    // the result is true.
    bool droppedBelowBlankRow(ui::KeyChar& k);
    // The end of an edit of a number column, at most 8 Big5 bytes: false when the text is
    // no number (refused, nothing written). A longer text is cut with the message and the
    // cut text stands; else the cell shows the number with the decimals, and a quantity or a
    // price recomputes the line amount.
    bool typeNumber(int row, int col, QString text, int decimals);
    // amount := quantity × price of the row (nothing without an amount column).
    void recomputeAmount(int row);

    LineLayout layout_;
    grid::SheetGrid* grid_;
    QPushButton* delete_;
    QPushButton* lookup_;
    QWidget* parent_;
};

// Widens each of the grid's columns (from 1) that is narrower than the text with the cell's
// margins to hold it: the longest number a column shows ("9999999999.99", a line number
// "9999"). Returns the pixels the grid then lacks to show its columns side by side, for the
// grid and its window to grow by.
int WidenColumnsTo(grid::SheetGrid* grid, std::initializer_list<int> columns, const QString& longest);

} // namespace orvane
