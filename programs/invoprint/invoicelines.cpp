#include "invoicelines.h"

#include "invoices.h"

#include "shared/core/session/context.h"
#include "shared/core/values/fields.h"
#include "shared/core/values/numbers.h"
#include "shared/lookups/lookupwindow.h"
#include "shared/widgets/cellentry.h"
#include "shared/recordform/recordform.h"
#include "shared/widgets/gridhelpers.h"

#include "platform/db/val.h"
#include "platform/text/big5.h"
#include "platform/ui/keys.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/waitcursor.h"

#include <QPushButton>

namespace invoprint {

using orvane::LookupRow;
using orvane::TrimBlanks;

namespace {

// An item's price as found, written as the plain number it is ("50", "12.5"): only a
// typed price is shown with three decimals.
QString foundPrice(const QString& price)
{
    return orvane::DecimalText(db::val(price).toDouble());
}

} // namespace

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
        ui::msgBox(orvane::describeError(e), ui::Critical, QStringLiteral("依品名代號取得品名資料錯誤"));
    }
    return found;
}

InvoiceLines::InvoiceLines(grid::SheetGrid* grid, QPushButton* deleteButton, QPushButton* lookupButton,
                           QWidget* dialogParent)
    : grid_(grid), delete_(deleteButton), lookup_(lookupButton), parent_(dialogParent)
{
    grid_->setMaxCol(5);
    grid_->setMaxRow(kRows);
    grid_->setColumnHeadings({QStringLiteral("品名代號"), QStringLiteral("發票品名"), QStringLiteral("數量"),
                              QStringLiteral("單價"), QStringLiteral("金額")});
    const double widths[] = {14, 36, 10, 10, 10};
    for (int c = 1; c <= 5; ++c)
        grid_->setColumnWidthChars(c, widths[c - 1]);
    for (int c : {數量, 單價, 金額})
        grid_->setColumnAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
    orvane::SetGridRowHeight(450, grid_);

    grid_->onEndEdit = [this](grid::EditEvent& e) { fml明細_EndEdit(e); };
    grid_->onStartEdit = [this](grid::EditEvent& e) { fml明細_StartEdit(e); };
    grid_->onKeyDown = [this](ui::KeyDown& k) { fml明細_KeyDown(k); };
    grid_->onKeyPress = [this](ui::KeyChar& k) { fml明細_KeyPress(k); };
    grid_->onSelChange = [this] {
        refreshButtons();
        changed();
    };
    QObject::connect(delete_, &QPushButton::clicked, delete_, [this] { cmd刪除_Click(); });
    QObject::connect(lookup_, &QPushButton::clicked, lookup_, [this] { cmd輔助_Click(); });
}

void InvoiceLines::changed()
{
    if (linesChanged)
        linesChanged();
}

void InvoiceLines::clear()
{
    LineCount = 0;
    orvane::ClearGrid(grid_);
    refreshButtons();
}

qint64 InvoiceLines::SumLineAmounts() const
{
    orvane::Money sum = 0;
    for (int r = 1; r <= LineCount; ++r)
        sum += orvane::MoneyFromText(orvane::DecimalText(db::val(grid_->cellText(r, 金額)).toDouble())).value_or(0);
    return sum;
}

QList<QStringList> InvoiceLines::lines() const
{
    if (LineCount == 0)
        return {};
    return grid_->block(1, 1, LineCount, 金額);
}

bool InvoiceLines::CheckLinesComplete() const
{
    const QList<QStringList> rows = lines();
    if (rows.size() < LineCount)
        return false;
    for (const QStringList& r : rows)
        for (int c = 1; c <= 3; ++c)
            if (TrimBlanks(r.value(c)).isEmpty())
                return false;
    return true;
}

bool InvoiceLines::FillLinesFromMonthlyBilling(const QString& customer, const QString& month)
{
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
        block << QStringList{QString(), QString(), QStringLiteral("1"), total, total};
    }
    block = block.mid(0, kRows);
    grid_->setBlock(1, 1, block);
    LineCount = block.size();
    grid_->setCurrentCell(1, 發票品名);
    afterFill();
    return true;
}

void InvoiceLines::refreshButtons()
{
    const bool on = !editable || editable();
    const int col = grid_->currentCol();
    lookup_->setEnabled(on && (col == 品名代號 || col == 發票品名));
    if (on)
        orvane::EnableForRow(LineCount, grid_, delete_);
    else
        delete_->setEnabled(false);
}

void InvoiceLines::afterFill()
{
    orvane::AdvanceRowCount(LineCount, grid_);
    refreshButtons();
    changed();
}

void InvoiceLines::fml明細_EndEdit(grid::EditEvent& e)
{
    e.cancel = true;
    const int row = e.row;
    QString text = e.text;
    switch (e.col) {
    case 品名代號:
        if (!orvane::CutToLimit(text, 20)) {
            grid_->setCellText(row, 品名代號, text);
            break;
        }
        if (const LookupRow item = FindItemName(text); !TrimBlanks(item[0]).isEmpty()) {
            grid_->setCellText(row, 品名代號, TrimBlanks(item[0]));
            grid_->setCellText(row, 發票品名, TrimBlanks(item[1]));
            grid_->setCellText(row, 單價, foundPrice(item[2]));
        } else {
            grid_->setCellText(row, 品名代號, text);
        }
        break;
    case 發票品名:
        orvane::CutToLimit(text, 50);
        grid_->setCellText(row, 發票品名, text);
        break;
    case 數量:
    case 單價:
        if (!orvane::NumberEntry(text, 8))
            return;
        if (!orvane::CutToLimit(text, 8)) {
            grid_->setCellText(row, e.col, text);
            break;
        }
        grid_->setCellText(row, e.col, orvane::FormatTyped(text, e.col == 數量 ? 2 : 3));
        grid_->setCellText(row, 金額, LineAmount(grid_->cellText(row, 數量), grid_->cellText(row, 單價)));
        break;
    case 金額:
        if (!orvane::NumberEntry(text, 8))
            return;
        if (orvane::CutToLimit(text, 8))
            text = orvane::FormatTyped(text, 0);
        grid_->setCellText(row, 金額, text);
        break;
    default:
        return;
    }
    grid_->setFocus(Qt::OtherFocusReason);
    afterFill();
}

void InvoiceLines::fml明細_KeyDown(ui::KeyDown& k)
{
    if (editable && !editable()) {
        k.consumed = true;
        return;
    }
    if (k.key == Qt::Key_F9) {
        if (!orvane::CheckPrevRowFilled(grid_))
            return;
        k.consumed = true;
        const int row = grid_->currentRow();
        const int col = grid_->currentCol();
        if (col == 發票品名) {
            grid_->endEdit();
            const LookupRow phrase =
                orvane::OpenLookup<frm片語輔助視窗>(QStringLiteral("4-發票品名"), parent_).value_or(LookupRow{});
            if (TrimBlanks(phrase[0]).isEmpty())
                return;
            grid_->setCellText(row, 發票品名, TrimBlanks(phrase[1]));
            afterFill();
            grid_->setCurrentCell(row, 數量);
        } else if (col == 品名代號) {
            grid_->endEdit();
            const LookupRow item =
                orvane::OpenLookup<frm品名輔助視窗>(grid_->cellText(row, 品名代號), parent_).value_or(LookupRow{});
            if (TrimBlanks(item[0]).isEmpty())
                return;
            grid_->setCellText(row, 品名代號, TrimBlanks(item[0]));
            grid_->setCellText(row, 發票品名, TrimBlanks(item[1]));
            grid_->setCellText(row, 單價, foundPrice(item[2]));
            afterFill();
            grid_->setCurrentCell(row, 數量);
        }
        return;
    }
    if (k.key == Qt::Key_Delete && !grid_->isEditing()) {
        const int row = grid_->currentRow();
        if (grid_->currentCol() == 品名代號)
            grid_->setCellText(row, 發票品名, QString());
        else if (grid_->currentCol() == 發票品名)
            grid_->setCellText(row, 品名代號, QString());
    }
}

void InvoiceLines::fml明細_KeyPress(ui::KeyChar& k)
{
    if (editable && !editable()) {
        k.ch = 0;
        return;
    }
    if (k.ch == 0)
        return;
    if (!orvane::CheckPrevRowFilled(grid_)) {
        k.ch = 0;
        ui::msgBox(QStringLiteral("前一列資料尚未輸入!"), ui::Exclamation, QStringLiteral("警告"));
        return;
    }
    if (k.ch > 0xFFFF || k.ch < 32)
        return;
    switch (grid_->currentCol()) {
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

void InvoiceLines::fml明細_StartEdit(grid::EditEvent& e)
{
    if (e.col == 品名代號 || e.col == 發票品名)
        e.text = grid_->cellText(e.row, e.col);
}

void InvoiceLines::cmd刪除_Click()
{
    if (editable && !editable())
        return;
    orvane::DeleteGridRow(grid_, 0);
    LineCount = std::max(0, LineCount - 1);
    refreshButtons();
    grid_->setFocus(Qt::OtherFocusReason);
    changed();
}

void InvoiceLines::cmd輔助_Click()
{
    grid_->setFocus(Qt::OtherFocusReason);
    ui::KeyDown k;
    k.key = Qt::Key_F9;
    fml明細_KeyDown(k);
}

} // namespace invoprint
