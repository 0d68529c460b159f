#pragma once
// SheetGrid: the editable spreadsheet grid of the document windows. Rows and columns count
// from 1. The window reacts to the grid through the on... callbacks, which carry the
// spreadsheet events the windows are written against:
//
//   onKeyDown    every key pressed in the grid or its cell editor; consume it to keep it
//                from the grid (an F2 that starts no edit, an F9 that opens a lookup).
//   onKeyPress   every typed character (Enter 13, Backspace 8, Esc 27 included); change
//                it or set it to 0 to drop it.
//   onStartEdit  an edit of the current cell begins; text is what the editor starts with
//                ("" when the user starts by typing, the cell's text on F2 or a double
//                click); set it, or cancel to begin no edit. A typed first character
//                follows the text.
//   onEndEdit    the edit is committed (Enter, Tab, arrows up/down, a click elsewhere,
//                endEdit()); text is the edited text. Cancel keeps the edit's text out of
//                the cell. Cells the handler writes are kept: when it writes the edited
//                cell itself, that value stands and text is not stored over it.
//   onChange     the grid's content changed by the user (an edit ended, Delete emptied a
//                cell); values the program writes do not raise it.
//   onSelChange  the current cell moved (by the user or the program; not raised again for
//                a move made inside the handler).
//   onClick      a cell was clicked (after it became current).
//   onListPick   an item of an in-cell list was picked.
//
// Esc ends an edit without committing it, or closes an open in-cell list. A key that
// commits an edit (Tab, Enter, Up, Down) then moves on from the current cell as the
// end-edit handler left it, unless the handler asks it to stay.
#include <QColor>
#include <QFont>
#include <QList>
#include <QListWidget>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <memory>

#include "platform/grid/celllist.h"
#include "platform/ui/keys.h"

class QTableView;

namespace grid {

class SheetGrid;

struct EditEvent {
    int row = 0;
    int col = 0;
    QString text;
    bool cancel = false;
    // End of an edit: the key that commits it (Tab, Enter, Up, Down, Page Up, Page Down),
    // 0 when a click, another control or endEdit() ends it. Set stay to keep the current
    // cell where the handler left it instead of moving on with that key.
    int key = 0;
    bool stay = false;
};

enum Border { LeftBorder = 1, RightBorder = 2, TopBorder = 4, BottomBorder = 8, AllBorders = 15 };

class SheetGrid : public QWidget {
    Q_OBJECT
public:
    explicit SheetGrid(QWidget* parent = nullptr);
    ~SheetGrid() override;

    // Extent of the sheet: the rows and columns that exist (defaults 16384 × 10).
    void setMaxRow(int rows);
    int maxRow() const;
    void setMaxCol(int cols);
    int maxCol() const;
    // The last row whose cells hold any text; 0 when no cell does.
    int lastRow() const;

    // Cells. Writes outside the sheet are ignored.
    QString cellText(int row, int col) const;
    void setCellText(int row, int col, const QString& text);
    int currentRow() const;
    int currentCol() const;
    void setCurrentCell(int row, int col);
    QString currentText() const;
    void setCurrentText(const QString& text);

    // Block copies: element [r][c] is cell (row + r, col + c). block() gives exactly the
    // rows and columns asked for; setBlock() writes what it is given, clipped to the sheet.
    QList<QStringList> block(int row1, int col1, int row2, int col2) const;
    void setBlock(int row, int col, const QList<QStringList>& values);
    void clearRange(int row1, int col1, int row2, int col2);
    // Empties every cell (formats stay).
    void clear();
    // Deletes rows row1 to row2 (row2 = 0: row1 only); the rows below move up with their
    // formats and heights.
    void deleteRows(int row1, int row2 = 0);

    // Columns.
    void setColumnHeading(int col, const QString& heading);
    QString columnHeading(int col) const;
    QString currentHeading() const;
    // The first column with this heading; 0 when none has it.
    int columnOf(const QString& heading) const;
    void setColumnHeadings(const QStringList& headings);
    // Width in characters of the grid's font (the width of "0").
    void setColumnWidthChars(int col, double chars);
    double columnWidthChars(int col) const;
    // The outer width the grid needs to show all its shown columns without scrolling
    // sideways: row headings, columns, the vertical scroll bar and the frame, in pixels.
    int widthForShownColumns() const;
    void setColumnHidden(int col, bool hidden);
    bool isColumnHidden(int col) const;
    void setColumnAlignment(int col, Qt::Alignment alignment);
    // Shows numbers with this many decimals ("0.00" is 2); -1 shows the text as it stands.
    // The cell's text is not changed.
    void setColumnDecimals(int col, int decimals);
    // A text of the column that no line break can shorten (a time stamp, a code) and that is
    // wider than the column is drawn condensed, then smaller, so that it shows whole. The
    // cell's text is not changed.
    void setColumnFitsText(int col, bool fits = true);
    void setRowHeadingsVisible(bool visible);
    void setColumnHeadingsVisible(bool visible);

    // Rows.
    void setRowHeightTw(int twips);             // every row, and the default
    void setRowHeightTw(int row, int twips);
    int rowHeightTw(int row) const;
    // Fill of the cells of a row; an invalid colour removes it.
    void setRowFill(int row, const QColor& fill);
    // Font and text colour of a row (an invalid colour: the grid's own).
    void setRowFont(int row, const QFont& font, const QColor& color = QColor());
    // Border lines of the cells of a row; an invalid colour removes them.
    void setRowBorders(int row, int borders, const QColor& color);
    QColor rowFill(int row) const;

    // Editing.
    bool isEditing() const;
    // Begins an edit of the current cell as F2 does (onStartEdit applies).
    void startEdit();
    // Commits an edit in progress through onEndEdit; nothing without one.
    void endEdit();
    // Drops an edit in progress without committing it.
    void cancelEdit();

    // Redraw of the cells on or off (a flag, not a count). Only the cells' area is held: turning
    // it back on repaints that area alone, not the headings and scroll bars around it.
    void setRedraw(bool on);
    bool redraw() const;

    // In-cell lists.
    CellList* addList(const QString& name);
    CellList* findList(const QString& name) const;
    CellList* list(int id) const;

    // Events.
    std::function<void(ui::KeyDown&)> onKeyDown;
    std::function<void(ui::KeyChar&)> onKeyPress;
    std::function<void(EditEvent&)> onStartEdit;
    std::function<void(EditEvent&)> onEndEdit;
    std::function<void()> onChange;
    std::function<void()> onSelChange;
    std::function<void(int row, int col)> onClick;
    std::function<void(CellList&)> onListPick;

    // The table view inside, and a cell's rectangle in its viewport (tests, placing).
    QTableView* view() const;
    QRect cellRect(int row, int col) const;
    // The cell editor while an edit runs.
    QWidget* editor() const;

protected:
    bool event(QEvent* e) override;
    void changeEvent(QEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    friend class CellList;
    struct Impl;
    std::unique_ptr<Impl> d;
};

} // namespace grid
