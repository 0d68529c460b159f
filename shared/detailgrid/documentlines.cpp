/*
 * Turns the grid's events into operations on the document's lines and keeps LineCount, the buttons
 * and the window's totals in step. The constructor lays out the grid and then attaches the
 * handlers. From there the end of an edit goes through takeEntry and, if the entry stands,
 * afterFill, while F9 and the help button meet in one key handler that leads to help. The virtual
 * rules defined here are neutral defaults for a document to override. Code that alters LineCount
 * has to call refreshButtons afterwards, because the delete button's state is worked out from it.
 */
#include "shared/detailgrid/documentlines.h"

#include "shared/core/values/numbers.h"
#include "shared/widgets/cellentry.h"

#include "platform/db/db.h"
#include "platform/ui/fit.h"
#include "platform/ui/msgbox.h"

#include <QPushButton>
#include <QStringList>
#include <QStyle>
#include <QTableView>
#include <algorithm>

namespace orvane {

DocumentLines::DocumentLines(const LineLayout& layout, grid::SheetGrid* grid, QPushButton* deleteButton,
                             QPushButton* lookupButton, QWidget* dialogParent)
    : layout_(layout), grid_(grid), delete_(deleteButton), lookup_(lookupButton), parent_(dialogParent)
{
    const int columns = int(layout_.columns.size());
    grid_->setMaxCol(columns);
    if (layout_.rows > 0)
        grid_->setMaxRow(layout_.rows);
    QStringList headings;
    for (const LineColumn& c : layout_.columns)
        headings << c.heading;
    grid_->setColumnHeadings(headings);
    for (int c = 1; c <= columns; ++c) {
        // Grid columns count from 1 and the layout's vector from 0, so grid column 1 takes
        // columns[0]; the Qt view counts from 0 too.
        const LineColumn& col = layout_.columns[size_t(c - 1)];
        if (col.width >= 0)
            grid_->setColumnWidthChars(c, col.width);
        grid_->setColumnAlignment(c, col.align);
        grid_->setColumnHidden(c, col.hidden);
    }
    SetGridRowHeight(layout_.rowHeight, grid_);
    // A look-up column's F9 only opens its window until a row is picked.
    for (int c : layout_.helpColumns)
        ui::markCellOpensWindow(grid_->view(), c - 1, ui::CellOpener::byKey(Qt::Key_F9));

    // Wired once the grid is laid out, so the layout itself runs no handler.
    grid_->onEndEdit = [this](grid::EditEvent& e) { fml明細_EndEdit(e); };
    grid_->onStartEdit = [this](grid::EditEvent& e) { fml明細_StartEdit(e); };
    grid_->onKeyDown = [this](ui::KeyDown& k) { fml明細_KeyDown(k); };
    grid_->onKeyPress = [this](ui::KeyChar& k) { fml明細_KeyPress(k); };
    grid_->onSelChange = [this] { fml明細_SelChange(); };
    grid_->onChange = [this] { changed(); };
    QObject::connect(delete_, &QPushButton::clicked, delete_, [this] { cmd刪除_Click(); });
    QObject::connect(lookup_, &QPushButton::clicked, lookup_, [this] { cmd輔助_Click(); });
}

DocumentLines::~DocumentLines() = default;

void DocumentLines::changed()
{
    // The callback may be unset, and calling an empty std::function throws.
    if (linesChanged)
        linesChanged();
}

void DocumentLines::clear()
{
    LineCount = 0;
    ClearGrid(grid_);
    refreshButtons();
}

void DocumentLines::load(const db::Rows& rows)
{
    // With no stored rows the grid is left as it stands and only LineCount becomes 0, so earlier
    // text stays on screen unless clear() ran first.
    if (!rows.empty())
        CopyArrayToGrid(grid_, rows);
    LineCount = rows.size();
    refreshButtons();
}

GridLines DocumentLines::lines() const
{
    // Without lines there is no block to read: its last row would be 0, above its first row 1.
    if (LineCount <= 0)
        return {};
    return grid_->block(1, 1, LineCount, int(layout_.columns.size()));
}

std::vector<QString> DocumentLines::amounts() const
{
    std::vector<QString> out;
    for (int r = 1; r <= LineCount; ++r)
        out.push_back(grid_->cellText(r, layout_.amountColumn));
    return out;
}

void DocumentLines::afterFill()
{
    // The count is raised first because the button state depends on it; the totals come last, so
    // that amounts() already includes the new row.
    AdvanceRowCount(LineCount, grid_);
    refreshButtons();
    changed();
}

void DocumentLines::refreshButtons()
{
    EnableForRow(LineCount, grid_, delete_);
}

bool DocumentLines::takeEntry(int, int, QString)
{
    // Without an override every entry is refused, and since fml明細_EndEdit has cancelled the edit,
    // the typed text reaches no cell.
    return false;
}

void DocumentLines::help(int, int) {}

void DocumentLines::emptyOnDelete(int, int) {}

bool DocumentLines::isHelpKey(const ui::KeyDown& k) const
{
    return k.key == Qt::Key_F9;
}

void DocumentLines::filterKey(int, ui::KeyChar&) {}

QString DocumentLines::lineAmount(const QString& quantity, const QString& price) const
{
    // Quantity 12 at price 2.5 gives "30"; when the multiplication yields no result the amount is
    // "0".
    return MultiplyDecimalTexts(DecimalOfText(quantity), DecimalOfText(price), 0).value_or(QStringLiteral("0"));
}

void DocumentLines::fml明細_EndEdit(grid::EditEvent& e)
{
    // Cancelled before the rule runs, so that the grid does not store the raw text whether the
    // entry stands or is refused.
    e.cancel = true;
    if (!takeEntry(e.row, e.col, e.text))
        return;
    grid_->setFocus(Qt::OtherFocusReason);
    afterFill();
}

void DocumentLines::fml明細_KeyDown(ui::KeyDown& k)
{
    if (!mayEdit()) {
        k.consumed = true;
        return;
    }
    const int row = grid_->currentRow();
    const int col = grid_->currentCol();
    if (isHelpKey(k)) {
        // Under a blank row the key stays unconsumed; past this test it is consumed even where the
        // column has no look-up.
        if (!CheckPrevRowFilled(grid_))
            return;
        k.consumed = true;
        if (!hasHelp(col))
            return;
        // The edit is ended before the look-up writes to the row; row and col were read earlier,
        // so help gets the cell where the key was pressed.
        grid_->endEdit();
        help(row, col);
        return;
    }
    if (k.key == Qt::Key_Delete && !grid_->isEditing())
        emptyOnDelete(row, col);
}

bool DocumentLines::droppedBelowBlankRow(ui::KeyChar& k)
{
    if (CheckPrevRowFilled(grid_))
        return false;
    k.ch = 0;
    ui::msgBox(QStringLiteral("前一列資料尚未輸入!"), ui::Exclamation, QStringLiteral("警告"));
    return true;
}

void DocumentLines::fml明細_KeyPress(ui::KeyChar& k)
{
    // Characters above U+FFFF skip the column's filter.
    if (droppedBelowBlankRow(k) || k.ch > 0xFFFF)
        return;
    filterKey(grid_->currentCol(), k);
}

void DocumentLines::fml明細_StartEdit(grid::EditEvent& e)
{
    if (layout_.continuingColumns.contains(e.col))
        e.text = grid_->cellText(e.row, e.col);
}

void DocumentLines::fml明細_SelChange()
{
    lookup_->setEnabled(hasHelp(grid_->currentCol()));
    refreshButtons();
}

void DocumentLines::cmd刪除_Click()
{
    if (!mayEdit())
        return;
    DeleteGridRow(grid_, 0);
    // The subtraction assumes a counted row was deleted, which holds while refreshButtons governs
    // the button.
    LineCount = std::max(0, LineCount - 1);
    refreshButtons();
    grid_->setFocus(Qt::OtherFocusReason);
    changed();
}

void DocumentLines::cmd輔助_Click()
{
    grid_->setFocus(Qt::OtherFocusReason);
    ui::KeyDown k;
    k.key = Qt::Key_F9;
    // Through the grid's own key handler: a document that replaces it gets the key too.
    if (grid_->onKeyDown)
        grid_->onKeyDown(k);
}

bool DocumentLines::typeNumber(int row, int col, QString text, int decimals)
{
    if (!NumberEntry(text, 8))
        return false;
    if (!CutToLimit(text, 8)) {
        grid_->setCellText(row, col, text);
        return true;
    }
    // The cell is written before the amount is worked out, because recomputeAmount reads quantity
    // and price back from the grid.
    grid_->setCellText(row, col, FormatTyped(text, decimals));
    if (col == layout_.quantityColumn || col == layout_.priceColumn)
        recomputeAmount(row);
    return true;
}

void DocumentLines::recomputeAmount(int row)
{
    if (layout_.amountColumn == 0)
        return;
    grid_->setCellText(row, layout_.amountColumn,
                       lineAmount(grid_->cellText(row, layout_.quantityColumn), grid_->cellText(row, layout_.priceColumn)));
}

int WidenColumnsTo(grid::SheetGrid* grid, std::initializer_list<int> columns, const QString& longest)
{
    QTableView* v = grid->view();
    // Qt pads cell text on both sides by the focus frame margin plus 1: a margin of 2 adds 2 * (2
    // + 1) = 6 pixels.
    const int margin = 2 * (v->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, v) + 1);
    const int needed = QFontMetrics(grid->font()).horizontalAdvance(longest) + margin;
    for (int c : columns) {
        // A width in characters of the grid's font, so that a change of font keeps it.
        for (double chars = grid->columnWidthChars(c); v->columnWidth(c - 1) < needed; chars += 0.25)
            grid->setColumnWidthChars(c, chars + 0.25);
    }
    return std::max(0, grid->widthForShownColumns() - grid->width());
}

} // namespace orvane
