#include "purchaselines.h"

#include "purchases.h"

#include "shared/core/session/context.h"
#include "shared/core/values/fields.h"
#include "shared/core/records/finders.h"
#include "shared/lookups/lookupwindow.h"
#include "shared/widgets/cellentry.h"

#include "platform/db/val.h"
#include "platform/text/big5.h"
#include "platform/ui/msgbox.h"

#include <QPushButton>

namespace purchdesk {

using orvane::LookupRow;
using orvane::TrimBlanks;

namespace {

const QString kNoKind = QStringLiteral("請選擇一項種類！");

} // namespace

PurchaseLines::PurchaseLines(grid::SheetGrid* grid, QPushButton* deleteButton, QPushButton* lookupButton,
                             QWidget* dialogParent)
    : grid_(grid), delete_(deleteButton), lookup_(lookupButton), parent_(dialogParent)
{
    grid_->setMaxCol(12);
    grid_->setColumnHeadings({QStringLiteral("代號"), QStringLiteral("名稱規格"), QStringLiteral("數量"),
                              QStringLiteral("單位"), QStringLiteral("單價"), QStringLiteral("小計"),
                              QStringLiteral("序"), QStringLiteral("單號"), QStringLiteral("原數量"),
                              QStringLiteral("出貨數量"), QStringLiteral("原出貨數量"), QStringLiteral("原筆數")});
    // About 14, 40, 10, 5, 10 and 10 characters, narrowed to fit the window.
    const double widths[] = {12, 36, 9, 5, 9, 9};
    for (int c = 1; c <= 6; ++c)
        grid_->setColumnWidthChars(c, widths[c - 1]);
    for (int c : {數量, 單價, 小計})
        grid_->setColumnAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
    for (int c = 序; c <= 原筆數; ++c)
        grid_->setColumnHidden(c, true);
    orvane::SetGridRowHeight(450, grid_);

    grid_->onEndEdit = [this](grid::EditEvent& e) { fml明細_EndEdit(e); };
    grid_->onStartEdit = [this](grid::EditEvent& e) { fml明細_StartEdit(e); };
    grid_->onKeyDown = [this](ui::KeyDown& k) { fml明細_KeyDown(k); };
    grid_->onKeyPress = [this](ui::KeyChar& k) { fml明細_KeyPress(k); };
    grid_->onSelChange = [this] { fml明細_SelChange(); };
    grid_->onChange = [this] {
        if (linesChanged)
            linesChanged();
    };
    QObject::connect(delete_, &QPushButton::clicked, delete_, [this] { cmd刪除_Click(); });
    QObject::connect(lookup_, &QPushButton::clicked, lookup_, [this] { cmd輔助_Click(); });
}

void PurchaseLines::clear()
{
    LineCount = 0;
    orvane::ClearGrid(grid_);
    orvane::EnableForRow(LineCount, grid_, delete_);
}

void PurchaseLines::load(const orvane::FieldRows& fieldRows, int count)
{
    orvane::CopyArrayToGrid(grid_, fieldRows);
    LineCount = count;
    orvane::EnableForRow(LineCount, grid_, delete_);
}

std::vector<QString> PurchaseLines::amounts() const
{
    std::vector<QString> out;
    for (int r = 1; r <= LineCount; ++r)
        out.push_back(grid_->cellText(r, 小計));
    return out;
}

orvane::GridLines PurchaseLines::lines() const
{
    if (LineCount == 0)
        return {};
    return grid_->block(1, 1, LineCount, 原筆數);
}

void PurchaseLines::afterFill()
{
    orvane::AdvanceRowCount(LineCount, grid_);
    orvane::EnableForRow(LineCount, grid_, delete_);
    if (linesChanged)
        linesChanged();
}

void PurchaseLines::fml明細_EndEdit(grid::EditEvent& e)
{
    e.cancel = true;
    const int row = e.row;
    QString text = e.text;
    switch (e.col) {
    case 代號: {
        if (!orvane::CutToLimit(text, 15)) {
            grid_->setCellText(row, 代號, text);
            break;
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
            grid_->setCellText(row, 名稱規格, TrimBlanks(plate[1]) + QStringLiteral(" 　") + TrimBlanks(plate[4]));
        } else {
            ui::msgBox(kNoKind, ui::Exclamation, QStringLiteral("警告"));
            return;
        }
        break;
    }
    case 名稱規格:
        orvane::CutToLimit(text, 40);
        grid_->setCellText(row, 名稱規格, text);
        break;
    case 單位:
        orvane::CutToLimit(text, 6);
        grid_->setCellText(row, 單位, text);
        break;
    case 數量:
    case 單價:
        if (!orvane::NumberEntry(text, 8))
            return;
        if (!orvane::CutToLimit(text, 8)) {
            grid_->setCellText(row, e.col, text);
            break;
        }
        grid_->setCellText(row, e.col, orvane::FormatTyped(text, 2));
        grid_->setCellText(row, 小計,
                           orvane::MoneyText(LineAmount(grid_->cellText(row, 數量), grid_->cellText(row, 單價))));
        break;
    case 小計:
        if (!orvane::NumberEntry(text, 8))
            return;
        if (orvane::CutToLimit(text, 8))
            text = orvane::FormatTyped(text, 0);
        grid_->setCellText(row, 小計, text);
        break;
    default:
        return;
    }
    grid_->setFocus(Qt::OtherFocusReason);
    afterFill();
}

void PurchaseLines::lookUp()
{
    const int row = grid_->currentRow();
    const QString k = TrimBlanks(kind ? kind() : QString());
    if (k != u"物料" && k != u"版材") {
        ui::msgBox(kNoKind, ui::Exclamation, QStringLiteral("警告"));
        return;
    }
    const QString key = grid_->cellText(row, 代號);
    const LookupRow chosen =
        (k == u"物料" ? orvane::OpenLookup<frm物料輔助視窗>(key, parent_) : orvane::OpenLookup<frm版材輔助視窗>(key, parent_))
            .value_or(LookupRow{});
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
    afterFill();
    grid_->setCurrentCell(row, 名稱規格);
}

void PurchaseLines::fml明細_KeyDown(ui::KeyDown& k)
{
    if (k.key == Qt::Key_F9) {
        if (!orvane::CheckPrevRowFilled(grid_))
            return;
        k.consumed = true;
        if (grid_->currentCol() != 代號)
            return;
        grid_->endEdit();
        lookUp();
        return;
    }
    if (k.key == Qt::Key_Delete && grid_->currentCol() == 代號 && !grid_->isEditing()) {
        const int row = grid_->currentRow();
        for (int c : {名稱規格, 單位, 單價})
            grid_->setCellText(row, c, QString());
    }
}

void PurchaseLines::fml明細_KeyPress(ui::KeyChar& k)
{
    if (!orvane::CheckPrevRowFilled(grid_)) {
        k.ch = 0;
        ui::msgBox(QStringLiteral("前一列資料尚未輸入!"), ui::Exclamation, QStringLiteral("警告"));
        return;
    }
    if (k.ch > 0xFFFF)
        return;
    switch (grid_->currentCol()) {
    case 代號:
        k.ch = char32_t(orvane::UpperCaseKey(int(k.ch)));
        break;
    case 數量:
    case 單價:
    case 小計:
        if (k.ch != 27)
            k.ch = char32_t(orvane::FilterKey(int(k.ch), 5));
        break;
    default:
        break;
    }
}

void PurchaseLines::fml明細_StartEdit(grid::EditEvent& e)
{
    if (e.col == 代號 || e.col == 名稱規格 || e.col == 單位)
        e.text = grid_->cellText(e.row, e.col);
}

void PurchaseLines::fml明細_SelChange()
{
    const bool inCode = grid_->currentCol() == 代號;
    lookup_->setEnabled(inCode);
    orvane::EnableForRow(LineCount, grid_, delete_);
}

void PurchaseLines::cmd刪除_Click()
{
    orvane::DeleteGridRow(grid_, 0);
    LineCount = std::max(0, LineCount - 1);
    orvane::EnableForRow(LineCount, grid_, delete_);
    grid_->setFocus(Qt::OtherFocusReason);
    if (linesChanged)
        linesChanged();
}

void PurchaseLines::cmd輔助_Click()
{
    grid_->setFocus(Qt::OtherFocusReason);
    ui::KeyDown k;
    k.key = Qt::Key_F9;
    fml明細_KeyDown(k);
}

} // namespace purchdesk
