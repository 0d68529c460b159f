/*
 * Runs the editable line grid of an invoice on top of the shared DocumentLines behaviour.
 * filterKey narrows what is typed, takeEntry writes a cell's entry, and help writes the same cells
 * from a lookup window. LineCount is shared with the base class: the completeness check and the
 * delete button go by it, and the billing fill resets it. mayEdit is the gate for a locked
 * invoice, asked before buttons are enabled and before a key is passed on.
 */
#include "invoicelines.h"

#include "invoices.h"

#include "shared/core/session/context.h"
#include "shared/core/values/fields.h"
#include "shared/core/values/numbers.h"
#include "shared/lookups/lookupwindow.h"
#include "shared/widgets/cellentry.h"
#include "shared/recordform/recordform.h"

#include "platform/ui/keys.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/waitcursor.h"

#include <QPushButton>

namespace invoprint {

using orvane::LookupRow;
using orvane::TrimBlanks;

namespace {

orvane::LineLayout invoiceLayout()
{
    const Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
    orvane::LineLayout l;
    l.columns = {{QStringLiteral("品名代號"), 14}, {QStringLiteral("發票品名"), 36}, {QStringLiteral("數量"), 10, right},
                 {QStringLiteral("單價"), 10, right}, {QStringLiteral("金額"), 10, right}};
    l.rows = InvoiceLines::kRows;
    l.quantityColumn = InvoiceLines::數量;
    l.priceColumn = InvoiceLines::單價;
    l.amountColumn = InvoiceLines::金額;
    l.helpColumns = {InvoiceLines::品名代號, InvoiceLines::發票品名};
    l.continuingColumns = l.helpColumns;
    return l;
}

} // namespace

// The text is bound to both conditions, so one that is the code of one item and the name of
// another matches two rows; the order by then lets the lower code win.
LookupRow FindItemName(const QString& text)
{
    ui::WaitCursor wait;
    LookupRow found;
    try {
        db::Connection conn = db::Connection::open(orvane::ctx.ConnectionString);
        const db::Rows rows = conn.query(
            R"(select "品名代號", "發票品名", "單價" from "品名資料" where "品名代號" = ? or "發票品名" = ? order by "品名代號")",
            {text, text});
        if (!rows.empty()) {
            found[0] = TrimBlanks(rows.first().text(0));
            found[1] = TrimBlanks(rows.first().text(1));
            found[2] = orvane::DecimalText(rows.first().number(2));
        }
    } catch (const std::exception& e) {
        wait.restore();
        orvane::showError(e, ui::Critical, QStringLiteral("依品名代號取得品名資料錯誤"));
    }
    return found;
}

InvoiceLines::InvoiceLines(grid::SheetGrid* grid, QPushButton* deleteButton, QPushButton* lookupButton,
                           QWidget* dialogParent)
    : DocumentLines(invoiceLayout(), grid, deleteButton, lookupButton, dialogParent)
{
    // The amounts follow the program's writes and the current cell, not each typed change.
    grid_->onChange = nullptr;
}

QString InvoiceLines::lineAmount(const QString& quantity, const QString& price) const
{
    return LineAmount(quantity, price);
}

// An unset callback counts as editable; it is tested first because calling an empty std::function
// throws.
bool InvoiceLines::mayEdit() const
{
    return !editable || editable();
}

qint64 InvoiceLines::SumLineAmounts() const
{
    orvane::Money sum = 0;
    for (const QString& a : amounts())
        sum += orvane::MoneyOfText(a);
    return sum;
}

bool InvoiceLines::CheckLinesComplete() const
{
    const QList<QStringList> rows = lines();
    if (rows.size() < LineCount)
        return false;
    // The lists count from 0 while Column counts from 1, so 1 to 3 are 發票品名, 數量 and 單價; code and
    // amount may be empty. A row too short for a cell yields an empty text from value() and fails
    // as well.
    for (const QStringList& r : rows)
        for (int c = 1; c <= 3; ++c)
            if (TrimBlanks(r.value(c)).isEmpty())
                return false;
    return true;
}

bool InvoiceLines::FillLinesFromMonthlyBilling(const QString& customer, const QString& month)
{
    // Count and grid are emptied before the database is asked, so a failed query or a month
    // without billing leaves no old lines behind.
    LineCount = 0;
    orvane::ClearGrid(grid_);
    db::Connection conn = db::Connection::open(orvane::ctx.ConnectionString);
    const db::Rows rows =
        conn.query(R"(select "合計" from "每月請款" where "客戶代號" = ? and "請款年月" = ?)", {customer, month});
    if (rows.empty()) {
        refreshButtons();
        return false;
    }
    QList<QStringList> block;
    for (const db::Row& r : rows) {
        const QString total = orvane::DecimalText(r.number(0));
        // Quantity 1 keeps 數量 × 單價 equal to a whole billed total, as in 1 × 1200 = 1200. The name
        // stays empty, so CheckLinesComplete fails until one is entered.
        block << QStringList{QString(), QString(), QStringLiteral("1"), total, total};
    }
    // The grid has room for kRows lines; LineCount is taken after this cut so that it matches what
    // is shown.
    block = block.mid(0, kRows);
    grid_->setBlock(1, 1, block);
    LineCount = block.size();
    grid_->setCurrentCell(1, 發票品名);
    afterFill();
    return true;
}

void InvoiceLines::refreshButtons()
{
    const bool on = mayEdit();
    lookup_->setEnabled(on && hasHelp(grid_->currentCol()));
    if (on)
        orvane::EnableForRow(LineCount, grid_, delete_);
    else
        delete_->setEnabled(false);
}

void InvoiceLines::fml明細_SelChange()
{
    // With the grid's onChange removed in the constructor, moving to another cell is what brings
    // the amounts up to date after typing.
    refreshButtons();
    changed();
}

bool InvoiceLines::takeEntry(int row, int col, QString text)
{
    switch (col) {
    case 品名代號:
        if (!orvane::CutToLimit(text, 20)) {
            grid_->setCellText(row, 品名代號, text);
            return true;
        }
        // The search also takes a name typed into the code column: with an item P01, 製版費, 12.5,
        // typing "製版費" writes all three cells and replaces the typed text by P01. Without a match
        // the text stays as typed, and name and price are not touched.
        if (const LookupRow item = FindItemName(text); !TrimBlanks(item[0]).isEmpty()) {
            grid_->setCellText(row, 品名代號, TrimBlanks(item[0]));
            grid_->setCellText(row, 發票品名, TrimBlanks(item[1]));
            grid_->setCellText(row, 單價, orvane::DecimalOfText(item[2]));
        } else {
            grid_->setCellText(row, 品名代號, text);
        }
        return true;
    case 發票品名:
        orvane::CutToLimit(text, 50);
        grid_->setCellText(row, 發票品名, text);
        return true;
    case 數量:
    case 單價:
    case 金額:
        return typeNumber(row, col, text, col == 數量 ? 2 : col == 單價 ? 3 : 0);
    default:
        return false;
    }
}

void InvoiceLines::help(int row, int col)
{
    if (col == 發票品名) {
        const LookupRow phrase =
            orvane::OpenLookup<frm片語輔助視窗>(QStringLiteral("4-發票品名"), parent_).value_or(LookupRow{});
        // An empty first column means no choice, since value_or turns a window closed without a
        // result into an empty row.
        if (TrimBlanks(phrase[0]).isEmpty())
            return;
        grid_->setCellText(row, 發票品名, TrimBlanks(phrase[1]));
    } else {
        const LookupRow item =
            orvane::OpenLookup<frm品名輔助視窗>(grid_->cellText(row, 品名代號), parent_).value_or(LookupRow{});
        if (TrimBlanks(item[0]).isEmpty())
            return;
        grid_->setCellText(row, 品名代號, TrimBlanks(item[0]));
        grid_->setCellText(row, 發票品名, TrimBlanks(item[1]));
        // An item's price as found, written as the plain number it is ("50", "12.5"): only
        // a typed price is shown with three decimals.
        grid_->setCellText(row, 單價, orvane::DecimalOfText(item[2]));
    }
    afterFill();
    grid_->setCurrentCell(row, 數量);
}

void InvoiceLines::emptyOnDelete(int row, int col)
{
    // Code and name are cleared as a pair, so deleting one does not leave the other behind;
    // quantity and price stay.
    if (col == 品名代號)
        grid_->setCellText(row, 發票品名, QString());
    else if (col == 發票品名)
        grid_->setCellText(row, 品名代號, QString());
}

void InvoiceLines::fml明細_KeyPress(ui::KeyChar& k)
{
    if (!mayEdit()) {
        k.ch = 0;
        return;
    }
    if (k.ch == 0)
        return;
    DocumentLines::fml明細_KeyPress(k);
}

void InvoiceLines::filterKey(int col, ui::KeyChar& k)
{
    // Control characters such as Backspace (8) and Enter (13) pass unfiltered, or editing keys
    // would be lost.
    if (k.ch < 32)
        return;
    switch (col) {
    case 品名代號:
        k.ch = char32_t(orvane::UpperCaseKey(int(k.ch)));
        break;
    case 數量:
    case 單價:
        k.ch = char32_t(orvane::FilterKey(int(k.ch), 3));
        break;
    case 金額:
        k.ch = char32_t(orvane::FilterKey(int(k.ch), 1));
        break;
    default:
        break;
    }
}

} // namespace invoprint
