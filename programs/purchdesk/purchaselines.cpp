/*
 * Fills and checks the line grid of a purchase order. The DocumentLines base drives the editing
 * and calls the overrides here for each cell: filterKey while typing, takeEntry for the finished
 * text, help for the look-up window, lineAmount for the product. The kind callback decides whether
 * a code is sought among supplies or plates, and without one of these two kinds no code is
 * accepted.
 */
#include "purchaselines.h"

#include "purchases.h"

#include "shared/core/values/fields.h"
#include "shared/core/records/finders.h"
#include "shared/lookups/lookupwindow.h"
#include "shared/widgets/cellentry.h"

#include "platform/ui/msgbox.h"

#include <QPushButton>

namespace purchdesk {

using orvane::LookupRow;
using orvane::TrimBlanks;

namespace {

const QString kNoKind = QStringLiteral("請選擇一項種類！");

orvane::LineLayout purchaseLayout()
{
    const Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
    orvane::LineLayout l;
    // About 14, 40, 10, 5, 10 and 10 characters, narrowed to fit the window; the rest hidden.
    l.columns = {{QStringLiteral("代號"), 12}, {QStringLiteral("名稱規格"), 36}, {QStringLiteral("數量"), 9, right},
                 {QStringLiteral("單位"), 5}, {QStringLiteral("單價"), 9, right}, {QStringLiteral("小計"), 9, right}};
    // The columns must be added in the order of the Column enum, since cells are addressed by its
    // numbers: six visible ones, then these six, from 序 = 7 to 原筆數 = 12.
    for (const char* hidden : {"序", "單號", "原數量", "出貨數量", "原出貨數量", "原筆數"})
        l.columns.push_back({QString::fromUtf8(hidden), -1, Qt::AlignLeft | Qt::AlignVCenter, true});
    l.quantityColumn = PurchaseLines::數量;
    l.priceColumn = PurchaseLines::單價;
    l.amountColumn = PurchaseLines::小計;
    l.helpColumns = {PurchaseLines::代號};
    l.continuingColumns = {PurchaseLines::代號, PurchaseLines::名稱規格, PurchaseLines::單位};
    return l;
}

} // namespace

PurchaseLines::PurchaseLines(grid::SheetGrid* grid, QPushButton* deleteButton, QPushButton* lookupButton,
                             QWidget* dialogParent)
    : DocumentLines(purchaseLayout(), grid, deleteButton, lookupButton, dialogParent)
{
}

QString PurchaseLines::lineAmount(const QString& quantity, const QString& price) const
{
    return orvane::MoneyText(LineAmount(quantity, price));
}

// Puts a finished entry into its cell and returns false when it is not accepted. The code column
// also fills the other cells of the row from the record found.
bool PurchaseLines::takeEntry(int row, int col, QString text)
{
    switch (col) {
    case 代號: {
        if (!orvane::CutToLimit(text, 15)) {
            // When CutToLimit returns false the text goes into the cell without a look-up, and the
            // rest of the row stays as it is.
            grid_->setCellText(row, 代號, text);
            return true;
        }
        const QString k = TrimBlanks(kind ? kind() : QString());
        if (k == u"物料") {
            const LookupRow supply = orvane::FindSupply(text);
            grid_->setCellText(row, 代號, TrimBlanks(supply[0]));
            grid_->setCellText(row, 名稱規格, TrimBlanks(supply[1]));
            grid_->setCellText(row, 單位, TrimBlanks(supply[5]));
            grid_->setCellText(row, 單價, orvane::FormatTyped(supply[2], 2));
        } else if (k == u"版材") {
            const LookupRow plate = orvane::FindPlate(text);
            grid_->setCellText(row, 代號, TrimBlanks(plate[0]));
            // A plate gives only code and name. Unit and price are left untouched, while a supply
            // fills both.
            grid_->setCellText(row, 名稱規格, TrimBlanks(plate[1]) + QStringLiteral(" 　") + TrimBlanks(plate[4]));
        } else {
            ui::msgBox(kNoKind, ui::Exclamation, QStringLiteral("警告"));
            return false;
        }
        return true;
    }
    case 名稱規格:
        orvane::CutToLimit(text, 40);
        grid_->setCellText(row, 名稱規格, text);
        return true;
    case 單位:
        orvane::CutToLimit(text, 6);
        grid_->setCellText(row, 單位, text);
        return true;
    case 數量:
    case 單價:
    case 小計:
        // Quantity and price are taken with 2 decimals, the amount with 0, in line with
        // LineAmount, which also yields whole amounts.
        return typeNumber(row, col, text, col == 小計 ? 0 : 2);
    default:
        return false;
    }
}

void PurchaseLines::help(int row, int)
{
    const QString k = TrimBlanks(kind ? kind() : QString());
    if (k != u"物料" && k != u"版材") {
        ui::msgBox(kNoKind, ui::Exclamation, QStringLiteral("警告"));
        return;
    }
    const QString key = grid_->cellText(row, 代號);
    const LookupRow chosen =
        (k == u"物料" ? orvane::OpenLookup<frm物料輔助視窗>(key, parent_) : orvane::OpenLookup<frm版材輔助視窗>(key, parent_))
            .value_or(LookupRow{});
    // A window closed without a choice gives an empty row, and the line keeps what it had.
    if (TrimBlanks(chosen[0]).isEmpty())
        return;
    grid_->setCellText(row, 代號, TrimBlanks(chosen[0]));
    if (k == u"物料") {
        grid_->setCellText(row, 名稱規格, TrimBlanks(chosen[1]));
        grid_->setCellText(row, 單位, TrimBlanks(chosen[5]));
        grid_->setCellText(row, 單價, TrimBlanks(chosen[2]));
    } else {
        grid_->setCellText(row, 名稱規格, TrimBlanks(chosen[1]) + QStringLiteral(" 　") + TrimBlanks(chosen[4]));
    }
    // Called after the cells are set, because they were filled by code and not through an entry.
    afterFill();
    grid_->setCurrentCell(row, 名稱規格);
}

// The name, unit and price came with the code, so they go with it; the quantity is not touched
// here.
void PurchaseLines::emptyOnDelete(int row, int col)
{
    if (col != 代號)
        return;
    for (int c : {名稱規格, 單位, 單價})
        grid_->setCellText(row, c, QString());
}

void PurchaseLines::filterKey(int col, ui::KeyChar& k)
{
    switch (col) {
    case 代號:
        k.ch = char32_t(orvane::UpperCaseKey(int(k.ch)));
        break;
    case 數量:
    case 單價:
    case 小計:
        // 27 is Escape, which passes unfiltered so that it still reaches the grid.
        if (k.ch != 27)
            k.ch = char32_t(orvane::FilterKey(int(k.ch), 5));
        break;
    default:
        break;
    }
}

} // namespace purchdesk
