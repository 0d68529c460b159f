/*
 * Drives an order's lines grid from a table of column descriptions. The constructor turns the
 * table into the LineLayout that DocumentLines works from and keeps its own copy in spec_, which
 * the handlers consult to decide how a cell behaves. The end of an edit goes through takeEntry and
 * the help key through help; both hand a job column to the window's hooks and write other values
 * into the grid themselves. Grid columns count from 1 and spec_.columns from 0, so an index is the
 * column less one.
 */
#include "shared/outsourcing/outsourcinglines.h"

#include "shared/core/session/context.h"
#include "shared/core/values/fields.h"
#include "shared/core/values/numbers.h"
#include "shared/lookups/lookupwindow.h"
#include "shared/widgets/cellentry.h"

#include "platform/text/big5.h"
#include "platform/ui/msgbox.h"

#include <QPushButton>

namespace orvane {

namespace {

// Where rounding gives no value the result is a plain "0", even for a column with two decimals.
QString formatted(const QString& text, int decimals)
{
    return RoundDecimalText(DecimalOfText(text), decimals).value_or(QStringLiteral("0"));
}

LineLayout outsourcingLayout(const OutsourcingGrid& spec)
{
    LineLayout l;
    for (const OutsourcingColumn& c : spec.columns) {
        l.columns.push_back({c.heading, c.width, c.align, c.hidden});
        // Read after the push, the size is the column's number from 1: the first column gives 1.
        const int col = int(l.columns.size());
        if (c.lookup != OutsourcingColumn::Lookup::None)
            l.helpColumns << col;
        if (c.continueEdit)
            l.continuingColumns << col;
    }
    l.rowHeight = spec.rowHeight;
    l.quantityColumn = spec.quantityColumn;
    l.priceColumn = spec.priceColumn;
    l.amountColumn = spec.amountColumn;
    return l;
}

} // namespace

OutsourcingLines::OutsourcingLines(const OutsourcingGrid& spec, grid::SheetGrid* grid, QPushButton* deleteButton,
                                   QPushButton* lookupButton, QWidget* dialogParent)
    : DocumentLines(outsourcingLayout(spec), grid, deleteButton, lookupButton, dialogParent), spec_(spec)
{
    // The callback captures this, so this object must live as long as the grid can report clicks.
    grid_->onClick = [this](int row, int col) { fml明細_Click(row, col); };
}

const OutsourcingColumn* OutsourcingLines::columnAt(int col) const
{
    // Column 0 must be refused before the cast below, which would turn -1 into a huge index.
    if (col < 1 || col > columnCount())
        return nullptr;
    return &spec_.columns[size_t(col - 1)];
}

// With duplicate headings the leftmost wins. The 0 for no match is no valid column, so columnAt
// turns it into nullptr.
int OutsourcingLines::column(const QString& heading) const
{
    for (int c = 1; c <= columnCount(); ++c) {
        if (spec_.columns[size_t(c - 1)].heading == heading)
            return c;
    }
    return 0;
}

QString OutsourcingLines::cell(int row, int col) const
{
    return grid_->cellText(row, col);
}

void OutsourcingLines::moveOn()
{
    const int row = grid_->currentRow();
    int col = grid_->currentCol() + 1;
    // Hidden columns are stepped over: with column 3 hidden, column 2 leads to 4. The bound is
    // tested first to keep the index in range.
    while (col <= columnCount() && spec_.columns[size_t(col - 1)].hidden)
        ++col;
    if (col > columnCount())
        grid_->setCurrentCell(row + 1, 1);
    else
        grid_->setCurrentCell(row, col);
}

bool OutsourcingLines::takeEntry(int row, int col, QString text)
{
    const OutsourcingColumn* c = columnAt(col);
    if (!c || c->limit <= 0) {
        grid_->setFocus(Qt::OtherFocusReason);
        return false; // lookup-only columns: the typed text is discarded
    }
    const QString message =
        c->limitMessage.isEmpty() ? QStringLiteral("最多只可輸入%1個字!").arg(c->limit) : c->limitMessage;
    // A formatted column holds numbers: a text that is none leaves the cell as it was.
    if (c->decimals >= 0 && !NumberEntry(text, message)) {
        grid_->setFocus(Qt::OtherFocusReason);
        return false;
    }
    // The limit counts Big5 bytes, not characters: at limit 10, five Chinese characters fit, while
    // six take 12 bytes and are cut. This test comes first, so an overlong job number does not
    // reach jobEdited.
    if (text::big5Length(text) > c->limit) {
        grid_->setCellText(row, col, TruncateToBytes(text, c->limit));
        ui::msgBox(message, ui::Exclamation, QStringLiteral("訊息"));
    } else if (c->jobNumber && jobEdited) {
        // The number is in the cell before the hook runs, so it stays there, and the cursor with
        // it, when the hook fills nothing.
        grid_->setCellText(row, col, text);
        if (jobEdited(row, text))
            moveOn();
    } else {
        grid_->setCellText(row, col, c->decimals >= 0 ? formatted(text, c->decimals) : text);
        // recomputeAmount is given just the row, so the new factor must already be in its cell.
        if (c->amountFactor)
            recomputeAmount(row);
    }
    return true;
}

bool OutsourcingLines::isHelpKey(const ui::KeyDown& k) const
{
    return k.key == Qt::Key_F9 && !(k.modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier));
}

// The column where the key was pressed decides the look-up, while the result is written at the
// grid's current column. A look-up left without a choice returns before afterFill and moveOn, so
// the row stays as it was.
void OutsourcingLines::help(int row, int keyColumn)
{
    const OutsourcingColumn* c = columnAt(keyColumn);
    // The grid's own end of the edit may have moved on (a typed job filled the row).
    const int col = grid_->currentCol();
    // A column that refuses typing has limit 0 and needs its own lookupCut: limit 0 with lookupCut
    // 20 cuts at 20 bytes.
    const int cut = c->lookupCut > 0 ? c->lookupCut : c->limit;
    switch (c->lookup) {
    case OutsourcingColumn::Lookup::Job:
        if (jobLookup && jobLookup(row)) {
            afterFill();
            // Counted from the column read before the hook ran, so cursor moves made by the hook
            // do not matter.
            grid_->setCurrentCell(row, col + 1);
        }
        return;
    case OutsourcingColumn::Lookup::Phrase: {
        const LookupRow phrase = OpenLookup<frm片語輔助視窗>(c->phraseCategory, parent_).value_or(LookupRow{});
        if (TrimBlanks(phrase[1]).isEmpty())
            return;
        grid_->setCellText(row, col, TruncateToBytes(TrimBlanks(phrase[1]), cut));
        break;
    }
    case OutsourcingColumn::Lookup::PlateMaterial: {
        const LookupRow plate =
            OpenLookup<frm版材輔助視窗>(TrimBlanks(grid_->cellText(row, col)), parent_).value_or(LookupRow{});
        // The choice is tested on element 0, but element 1 is the text written.
        if (TrimBlanks(plate[0]).isEmpty())
            return;
        grid_->setCellText(row, col, TruncateToBytes(TrimBlanks(plate[1]), cut));
        break;
    }
    case OutsourcingColumn::Lookup::Vendor: {
        const LookupRow vendor =
            OpenLookup<frm廠商輔助視窗>(TrimBlanks(grid_->cellText(row, col)), parent_).value_or(LookupRow{});
        if (TrimBlanks(vendor[0]).isEmpty())
            return;
        grid_->setCellText(row, col, TruncateToBytes(TrimBlanks(vendor[1]), cut));
        // Name and code come from the same chosen row, which keeps the two columns in step.
        if (c->codeColumn > 0)
            grid_->setCellText(row, c->codeColumn, TruncateToBytes(TrimBlanks(vendor[0]), 10));
        break;
    }
    case OutsourcingColumn::Lookup::None:
        return;
    }
    afterFill();
    moveOn();
}

void OutsourcingLines::emptyOnDelete(int row, int col)
{
    const OutsourcingColumn* c = columnAt(col);
    if (!c)
        return;
    for (int empty : c->deleteEmpties)
        grid_->setCellText(row, empty, QString());
    // Reported once after the whole list is emptied, and not at all when the column empties
    // nothing.
    if (!c->deleteEmpties.isEmpty())
        changed();
}

void OutsourcingLines::filterKey(int col, ui::KeyChar& k)
{
    const OutsourcingColumn* c = columnAt(col);
    if (!c)
        return;
    switch (c->keys) {
    case OutsourcingColumn::Keys::Drop:
        // Character 13, the Enter key, is let through; others become 0.
        if (k.ch != 13)
            k.ch = 0;
        break;
    case OutsourcingColumn::Keys::Upper:
        k.ch = char32_t(UpperCaseKey(int(k.ch)));
        break;
    case OutsourcingColumn::Keys::UpperFlag:
        // Raised to upper case first, so a small letter meets the filter as its capital.
        k.ch = char32_t(FilterKey(UpperCaseKey(int(k.ch)), 7));
        break;
    case OutsourcingColumn::Keys::Any:
        break;
    }
}

void OutsourcingLines::fml明細_SelChange()
{
    // The base runs first so that the grey set below is not overwritten by its own button style.
    DocumentLines::fml明細_SelChange();
    if (!hasHelp(grid_->currentCol()))
        lookup_->setStyleSheet(QStringLiteral("background-color: #C0C0C0"));
}

void OutsourcingLines::fml明細_Click(int row, int col)
{
    const OutsourcingColumn* c = columnAt(col);
    if (c && c->settledFlag && row >= 1 && row <= LineCount) {
        // Whatever is not exactly "Y", an empty cell included, becomes "Y".
        grid_->setCellText(row, col, grid_->cellText(row, col) == u"Y" ? QStringLiteral("N") : QStringLiteral("Y"));
        changed();
    }
    refreshButtons();
}

} // namespace orvane
