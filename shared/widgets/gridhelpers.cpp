/*
 * Reads, fills, marks and colours grids for the windows that own them. The procedures keep no
 * state of their own: a line count, the previously marked row or a list's id stays with the
 * caller, who passes it in again. An in-cell list takes two calls, BuildDropDown to fill a hidden
 * list from the current cell and ShowDropDown to place and show it, so the current cell has to
 * stay put between them.
 */
#include "shared/widgets/gridhelpers.h"

#include "platform/db/db.h"
#include "platform/grid/listgrid.h"
#include "platform/grid/sheetgrid.h"
#include "platform/ui/fonts.h"
#include "platform/ui/units.h"
#include "shared/core/exchange.h"
#include "shared/core/session/context.h"

#include <QAbstractItemModel>
#include <QTableView>
#include <QWidget>

namespace orvane {

namespace {

// Blue is the high byte and red the low one: 0xC0C0FF is red FF, green C0, blue C0, so light red
// and not light blue.
constexpr quint32 kEnabledBack = 0xC0C0FF;
constexpr quint32 kDisabledBack = 0xC0C0C0;
constexpr quint32 kMarkFill = 0xC0FFFF;
constexpr quint32 kMarkLines = 0xFF00FF;

// The background of a button or box, whichever role its style paints.
void setBackColor(QWidget* w, const QColor& c)
{
    QPalette p = w->palette();
    // The Disabled group is needed too: EnableIfPrevRowFilled and DisableGrey colour a control
    // they have just disabled, which paints from that group.
    for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        p.setColor(g, QPalette::Button, c);
        p.setColor(g, QPalette::Base, c);
        p.setColor(g, QPalette::Window, c);
    }
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

QFont gridFont()
{
    return ui::font(QStringLiteral("新細明體"), 12);
}

} // namespace

void SetGridRowHeight(int heightTwips, grid::SheetGrid* grid)
{
    grid->setRowHeightTw(heightTwips);
}

void CopyGridToArray(grid::SheetGrid* grid, GridLines& lines)
{
    const int last = grid->lastRow();
    if (last == 0) {
        lines = GridLines{QStringList{QString()}};
        return;
    }
    lines = grid->block(1, 1, last, grid->maxCol());
}

GridLines CopyGridToArray(grid::SheetGrid* grid)
{
    GridLines lines;
    CopyGridToArray(grid, lines);
    return lines;
}

void CopyArrayToGrid(grid::SheetGrid* grid, const FieldRows& fieldRows)
{
    GridLines lines;
    // The first field sets the number of records. A shorter field gives empty cells at its end, a
    // longer one is cut: fields of 3 and 2 values make three lines, the last with "" in column 2.
    const size_t records = fieldRows.empty() ? 0 : fieldRows.front().size();
    lines.reserve(qsizetype(records));
    for (size_t r = 0; r < records; ++r) {
        QStringList line;
        line.reserve(qsizetype(fieldRows.size()));
        for (const std::vector<QVariant>& field : fieldRows)
            line.append(r < field.size() ? db::valueText(field[r]) : QString());
        lines.append(line);
    }
    grid->setBlock(1, 1, lines);
}

void CopyArrayToGrid(grid::SheetGrid* grid, const db::Rows& rows)
{
    GridLines lines;
    lines.reserve(rows.size());
    for (const db::Row& row : rows) {
        QStringList line;
        line.reserve(row.size());
        for (int c = 0; c < row.size(); ++c)
            line.append(row.text(c));
        lines.append(line);
    }
    grid->setBlock(1, 1, lines);
}

void DeleteGridRow(grid::SheetGrid* grid, int row)
{
    grid->deleteRows(row <= 0 ? grid->currentRow() : row);
}

void ClearGrid(grid::SheetGrid* grid)
{
    grid->setRedraw(false);
    grid->clear();
    grid->setCurrentCell(1, 1);
    // The model counts from 0, so index (0, 0) is cell (1, 1).
    if (QAbstractItemModel* m = grid->view()->model())
        grid->view()->scrollTo(m->index(0, 0), QAbstractItemView::PositionAtTop);
    grid->setRedraw(true);
}

bool CheckPrevRowFilled(grid::SheetGrid* grid)
{
    const int row = grid->currentRow();
    if (row <= 1)
        return true;
    // Hidden columns count as well, so a value the user does not see can fill the row.
    for (int c = 1; c <= grid->maxCol(); ++c) {
        if (!TrimBlanks(grid->cellText(row - 1, c)).isEmpty())
            return true;
    }
    return false;
}

bool FindInGrid(const QString& text, grid::SheetGrid* grid)
{
    const int last = grid->lastRow();
    for (int r = 1; r <= last; ++r) {
        if (grid->cellText(r, 1) == text)
            return true;
    }
    return false;
}

void AdvanceRowCount(int& lineCount, grid::SheetGrid* grid)
{
    if (lineCount < grid->currentRow())
        ++lineCount;
}

void EnableForRow(int lineCount, grid::SheetGrid* grid, QWidget* control)
{
    control->setEnabled(grid->currentRow() <= lineCount);
}

void EnableIfPrevRowFilled(QWidget* control, grid::SheetGrid* grid)
{
    const bool filled = CheckPrevRowFilled(grid);
    control->setEnabled(filled);
    setBackColor(control, ui::vbColor(filled ? kEnabledBack : kDisabledBack));
}

void DisableGrey(QWidget* control)
{
    control->setEnabled(false);
    setBackColor(control, ui::vbColor(kDisabledBack));
}

void HighlightGridRow(int previousRow, grid::SheetGrid* grid)
{
    // The old row is reset before the new one is marked. When both are the same row, as on a first
    // call with 0 on row 1, the other order would wipe the fresh mark.
    const int previous = previousRow == 0 ? 1 : previousRow;
    const int current = grid->currentRow();
    grid->setRedraw(false);
    grid->setRowFill(previous, QColor());
    grid->setRowFont(previous, gridFont(), QColor(Qt::black));
    grid->setRowBorders(previous, grid::AllBorders, QColor(Qt::black));
    grid->setRowFill(current, ui::vbColor(kMarkFill));
    // The marked row keeps black text: in the window-background colour it could not be
    // read on the light-yellow fill.
    grid->setRowFont(current, gridFont(), QColor(Qt::black));
    grid->setRowBorders(current, grid::TopBorder | grid::BottomBorder, ui::vbColor(kMarkLines));
    // The cursor ends in column 2, whatever column it was in.
    grid->setCurrentCell(current, 2);
    grid->setRedraw(true);
}

int BuildDropDown(const QString& listName, grid::SheetGrid* grid, int listId, const FieldRows& phrases)
{
    grid::CellList* list = nullptr;
    if (listId == 0) {
        list = grid->addList(grid->objectName());
        listId = list->id();
    } else {
        list = grid->list(listId);
        if (!list)
            return listId;
        list->clear();
    }
    const QString first = TrimBlanks(grid->currentText());
    list->addItem(first);
    // The array holds the fields first: 0 代號, 1 類別, 2 內容.
    if (phrases.size() >= 2) {
        const size_t rows = phrases[0].size();
        if (listName == QLatin1String("YN")) {
            // Anything but "Y" is offered "Y", so an empty cell gives "" and "Y". The phrases are
            // not read here, but the array needs two fields and a record for this item to be
            // added.
            if (rows > 0)
                list->addItem(first == QLatin1String("Y") ? QStringLiteral("N") : QStringLiteral("Y"));
        } else if (phrases.size() >= 3) {
            for (size_t r = 0; r < rows; ++r) {
                if (r >= phrases[1].size() || r >= phrases[2].size())
                    break;
                // The array's category is trimmed while listName is compared as it came, so a
                // listName with a trailing blank matches nothing.
                if (TrimBlanks(db::valueText(phrases[1][r])) != listName)
                    continue;
                const QString text = TrimBlanks(db::valueText(phrases[2][r]));
                if (text != first)
                    list->addItem(text);
            }
        }
    }
    list->hide();
    return listId;
}

void ShowDropDown(int listId, grid::SheetGrid* grid)
{
    const int row = grid->currentRow();
    if (row > kLastDropDownRow)
        return;
    grid::CellList* list = grid->list(listId);
    if (!list)
        return;
    const int col = grid->currentCol();
    int hiddenAfter = 0;
    for (int c = col + 1; c <= grid->maxCol() && grid->isColumnHidden(c); ++c)
        ++hiddenAfter;
    // The rectangle is given by edges counted from 0. For cell (2, 3) with columns 4 and 5 hidden
    // and two items it is left 2, top 1, right 5, bottom 5: columns 3 to 5, rows 2 to 5.
    list->setCellRect(col - 1, row - 1, col + hiddenAfter, row + list->count() + 1);
    const QString text = grid->currentText();
    int selection = -1;
    if (!text.isEmpty()) {
        // The cell's text is compared untrimmed, so "套 " does not select "套" and the selection
        // stays -1. Of several equal items the last one wins.
        for (int i = list->count() - 1; i >= 0; --i) {
            if (list->itemText(i) == text) {
                selection = i;
                break;
            }
        }
    }
    list->setSelection(selection);
    list->show();
    list->raise();
}

} // namespace orvane

namespace orvane {

void ApplyGridColors(grid::ListGrid* list)
{
    if (!list || GridColorCells.isEmpty())
        return;
    // The settings are decimal texts: "12648447" is 0xC0FFFF, the light yellow of the row mark. A
    // text that is no number gives 0.
    auto c = [](const QString& decimal) { return ui::vbColor(decimal.trimmed().toUInt()); };
    list->setColors({c(GridColorBackdrop), c(GridColorCells), c(GridColorHeaderBack), c(GridColorHeaderText),
                     c(GridColorSelBack), c(GridColorSelText), c(GridColorAccent)});
}

} // namespace orvane
