#pragma once
// The procedures every document window uses on its spreadsheet grid: row heights, lines
// to and from arrays, emptying, deleting a line, the previous-line rule, counting entered
// lines, button states by line, the row mark and the in-cell phrase lists. The grid holds
// all the state; rows and columns count from 1.
#include "shared/core/records/finders.h"

#include <QList>
#include <QStringList>

class QWidget;

namespace db {
class Rows;
}
namespace grid {
class ListGrid;
class SheetGrid;
}

namespace orvane {

// The grid's lines as a two-dimensional array: element [r][c] is the cell of row r + 1,
// column c + 1.
using GridLines = QList<QStringList>;

// Every row, and the grid's default row, gets the height.
void SetGridRowHeight(int heightTwips, grid::SheetGrid* grid);

// Rows 1 to the last used row, columns 1 to the maximum column; a grid without used rows
// gives one empty element.
void CopyGridToArray(grid::SheetGrid* grid, GridLines& lines);
GridLines CopyGridToArray(grid::SheetGrid* grid);

// A record set's row copy (first index the field, second the record) written from cell
// (1, 1), record i into row i + 1, each value as text (null as ""). Nothing is written
// below the records given.
void CopyArrayToGrid(grid::SheetGrid* grid, const FieldRows& fieldRows);
// The same for rows as a query returns them.
void CopyArrayToGrid(grid::SheetGrid* grid, const db::Rows& rows);

// Deletes the row (0 or less: the current row); the rows below move up.
void DeleteGridRow(grid::SheetGrid* grid, int row);

// Empties every cell and goes back to cell (1, 1), with redraw off meanwhile.
void ClearGrid(grid::SheetGrid* grid);

// True on row 1, or when a cell of the row above holds something besides blanks.
bool CheckPrevRowFilled(grid::SheetGrid* grid);

// Whether the text is the whole content of a cell of column 1 (the sequence column) in
// rows 1 to the last used row; false for a grid without used rows.
bool FindInGrid(const QString& text, grid::SheetGrid* grid);

// The count of entered lines grows by one when it is below the current row.
void AdvanceRowCount(int& lineCount, grid::SheetGrid* grid);

// The control is enabled exactly when the current row is an entered line.
void EnableForRow(int lineCount, grid::SheetGrid* grid, QWidget* control);

// The control is enabled exactly when CheckPrevRowFilled holds: light red &HC0C0FF when
// enabled, grey &HC0C0C0 when not.
void EnableIfPrevRowFilled(QWidget* control, grid::SheetGrid* grid);
// The control disabled, grey &HC0C0C0 (a lookup button in a column without a lookup).
void DisableGrey(QWidget* control);

// Takes the mark off the previous row (0 means 1) and puts it on the current row: light
// yellow fill with magenta lines above and below. The window keeps the current row as
// the next call's previous row.
void HighlightGridRow(int previousRow, grid::SheetGrid* grid);

// The in-cell list of a grid column, named after the grid: created when listId is 0,
// emptied otherwise, then filled with the current cell's trimmed text followed by the
// phrases of the category listName (field 1 類別, field 2 內容 of the phrase array, in the
// array's order, the cell's own value not repeated), or for "YN" with the other of
// "Y"/"N"; left hidden. Returns the list's id. A missing or foreign id leaves the grid as
// it was.
int BuildDropDown(const QString& listName, grid::SheetGrid* grid, int listId, const FieldRows& phrases);

// Shows the list over the current cell (and the hidden columns right after it), as tall
// as its items plus two rows, with the item equal to the cell's text selected; nothing
// beyond row 16350 or for an unknown id.
void ShowDropDown(int listId, grid::SheetGrid* grid);

// The seven shared list colours (GridColorBackdrop … GridColorAccent) on a list; nothing
// while the start-up has not set them.
void ApplyGridColors(grid::ListGrid* list);

// Rows of the sheet beyond which no in-cell list is shown.
constexpr int kLastDropDownRow = 16350;

} // namespace orvane
