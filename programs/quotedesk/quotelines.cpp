/*
 * Handles what the user does in the lines grid, from entering a cell to the end of its edit.
 * PrepareLineCell sets up the phrase list or the lookup button for the current cell, FilterLineKey
 * screens typed characters, and ValidateLineCell limits, formats and stores the finished text.
 * TakeListChoice and LookupListPrice fill cells from a phrase or a list price instead. They share
 * LineCount and DropDownListId, and changed() is called after a stored edit or a chosen price so
 * that dependent amounts can follow.
 */
#include "quotelines.h"

#include "quotations.h"

#include "shared/core/session/context.h"
#include "shared/core/values/fields.h"
#include "shared/core/values/numbers.h"
#include "shared/lookups/lookupwindow.h"
#include "shared/widgets/cellentry.h"

#include "platform/db/db.h"
#include "platform/text/big5.h"
#include "platform/ui/fit.h"
#include "platform/ui/modal.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/units.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QTableView>

namespace quotedesk {

using orvane::LookupRow;
using orvane::TrimBlanks;

namespace {

constexpr int kWrapLimit = 40;     // bytes of one 內容 cell
constexpr int kWrapPiece = 20;     // characters of each wrapped piece
constexpr int kWrapPieces = 6;     // the typed text reaches at most five rows down

void paintButton(QWidget* w, quint32 vbColour)
{
    // The palette is copied and only its Button role replaced, so the widget's other colours stay.
    QPalette p = w->palette();
    p.setColor(QPalette::Button, ui::vbColor(vbColour));
    w->setPalette(p);
}

orvane::LineLayout quoteLayout()
{
    const Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
    // The columns must stand in the order of the Column enum, because the code addresses cells by
    // those numbers.
    orvane::LineLayout l;
    // The columns' proportions, narrowed so that the six entry columns fit the window.
    l.columns = {{QStringLiteral("項目"), 8},        {QStringLiteral("內容"), 30}, {QStringLiteral("數量"), 8, right},
                 {QStringLiteral("單位"), 4.5},      {QStringLiteral("單價"), 8, right},
                 {QStringLiteral("小計"), 8, right}, {QStringLiteral("報價單號"), 9},
                 {QStringLiteral("序"), 4, right}};
    l.rowHeight = 400;
    l.amountColumn = QuoteLines::小計;
    l.continuingColumns = {QuoteLines::項目, QuoteLines::內容};
    return l;
}

} // namespace

orvane::FieldRows LoadAllPhrases(db::Connection& conn)
{
    // Stored by field, then by row: out[2][i] is the 內容 of the phrase whose 代號 is out[0][i]. An
    // empty table still gives four empty fields.
    orvane::FieldRows out(4);
    for (const db::Row& r :
         conn.query(QStringLiteral(R"(select "代號", "類別", "內容", "備註" from "片語資料" order by "代號")"))) {
        for (int c = 0; c < 4; ++c)
            out[size_t(c)].push_back(r.value(c));
    }
    return out;
}

QuoteLines::QuoteLines(grid::SheetGrid* grid, QPushButton* deleteButton, QPushButton* lookupButton,
                       QWidget* dialogParent)
    : DocumentLines(quoteLayout(), grid, deleteButton, lookupButton, dialogParent)
{
    // The handlers capture this, so the object must stay alive as long as the grid can raise
    // events.
    grid_->onEndEdit = [this](grid::EditEvent& e) { ValidateLineCell(e); };
    grid_->onKeyDown = [this](ui::KeyDown& k) { LookupListPrice(k); };
    // The enum counts columns from 1 but the view counts from 0, hence the subtraction.
    ui::markCellOpensWindow(grid_->view(), 內容 - 1, ui::CellOpener::byKey(Qt::Key_F9));
    grid_->onKeyPress = [this](ui::KeyChar& k) { FilterLineKey(k); };
    grid_->onSelChange = [this] { PrepareLineCell(); };
    grid_->onListPick = [this](grid::CellList& l) { TakeListChoice(l); };
}

void QuoteLines::clear()
{
    if (grid::CellList* l = grid_->findList(grid_->objectName()))
        l->hide();
    DocumentLines::clear();
}

std::vector<QuoteLine> QuoteLines::lines() const
{
    std::vector<QuoteLine> out;
    // 報價單號 and 序 are left out because WriteQuotation supplies both. A row with too few cells
    // yields empty texts.
    for (const QStringList& r : DocumentLines::lines())
        out.push_back({r.value(項目 - 1), r.value(內容 - 1), r.value(數量 - 1), r.value(單位 - 1), r.value(單價 - 1),
                       r.value(小計 - 1)});
    return out;
}

bool QuoteLines::withinLimit(QString& text, int limit)
{
    // The limit counts Big5 bytes, two for a Chinese character and one for an ASCII letter, so a
    // limit of 6 holds three Chinese characters. Longer text is cut in place, and ValidateLineCell
    // then stores the shortened text.
    if (text::big5Length(text) <= limit)
        return true;
    text = orvane::TruncateToBytes(text, limit);
    ui::msgBox(QStringLiteral("最多只可輸入%1個字元!").arg(limit), ui::Exclamation, QStringLiteral("訊息"));
    return false;
}

void QuoteLines::PrepareLineCell()
{
    if (grid::CellList* l = grid_->findList(grid_->objectName())) {
        // The list of the cell just left is hidden first; its id is kept and handed to
        // BuildDropDown below, with 0 standing for no list yet.
        l->hide();
        DropDownListId = l->id();
    } else {
        DropDownListId = 0;
    }
    if (!orvane::CheckPrevRowFilled(grid_))
        return;
    // The button starts disabled and grey for every cell; only the 內容 column can turn it on again.
    lookup_->setEnabled(false);
    paintButton(lookup_, 0xC0C0C0);
    const int col = grid_->currentCol();
    if (col == 項目 || col == 單位) {
        DropDownListId = orvane::BuildDropDown(col == 項目 ? QStringLiteral("K-報價項目") : QStringLiteral("J-單位"),
                                               grid_, DropDownListId, PhraseRows);
        orvane::ShowDropDown(DropDownListId, grid_);
    } else if (col == 內容) {
        orvane::EnableIfPrevRowFilled(lookup_, grid_);
    }
    refreshButtons();
}

void QuoteLines::FilterLineKey(ui::KeyChar& k)
{
    if (droppedBelowBlankRow(k))
        return;
    // Backspace, Enter, Escape and characters beyond 0xFFFF skip the numeric filters below.
    if (k.ch == 8 || k.ch == 13 || k.ch == 27 || k.ch > 0xFFFF)
        return;
    switch (grid_->currentCol()) {
    case 數量:
    case 單價:
        k.ch = char32_t(orvane::FilterKey(int(k.ch), 3));
        break;
    case 小計:
        k.ch = char32_t(orvane::FilterKey(int(k.ch), 1));
        break;
    default:
        break;
    }
}

void QuoteLines::LookupListPrice(ui::KeyDown& k)
{
    // While the row above is not filled, every key is swallowed, not just F9.
    if (!orvane::CheckPrevRowFilled(grid_)) {
        k.consumed = true;
        return;
    }
    if (k.key != Qt::Key_F9 || grid_->currentCol() != 內容)
        return;
    k.consumed = true;
    // Ending the edit first puts half-typed text into the cell, where the lookup reads it as its
    // starting input.
    grid_->endEdit();
    const int row = grid_->currentRow();
    // The quotation's customer's own prices.
    frm牌價輔助視窗 w(orvane::lookup::Input{grid_->cellText(row, 內容), QStringLiteral("批價"),
                                            customerCode ? TrimBlanks(customerCode()) : QString()},
                      parent_);
    ui::execModal(w);
    const LookupRow& price = w.result();
    const QString content = TrimBlanks(price[1]);
    // Empty content means that no price was chosen, and the row stays as it was.
    if (content.isEmpty())
        return;
    grid_->setCellText(row, 內容, orvane::TruncateToBytes(content, 50));
    grid_->setCellText(row, 單位, orvane::TruncateToBytes(TrimBlanks(price[2]), 4));
    grid_->setCellText(row, 單價, orvane::DecimalOfText(price[3]));
    orvane::AdvanceRowCount(LineCount, grid_);
    refreshButtons();
    grid_->setFocus(Qt::OtherFocusReason);
    // The Enter moves on from the filled cell, as a typed entry would.
    if (QWidget* target = grid_->view())
        QApplication::postEvent(target, new QKeyEvent(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r")));
    // The posted Enter is handled only when control returns to the event loop, so this call comes
    // before the move to the next cell.
    changed();
}

void QuoteLines::ValidateLineCell(grid::EditEvent& e)
{
    // The edit is cancelled because this handler writes the cell itself; on an early return the
    // cell keeps its former text.
    e.cancel = true;
    const int row = e.row;
    QString text = e.text;
    int wrapped = 0;
    switch (e.col) {
    case 項目:
        withinLimit(text, 6);
        grid_->setCellText(row, 項目, text);
        break;
    case 單位:
        withinLimit(text, 4);
        grid_->setCellText(row, 單位, text);
        break;
    case 內容:
        // Twenty Chinese characters make 40 bytes and stay in one cell; twenty-one make 42 and
        // split into pieces of 20 and 1.
        if (text::big5Length(text) <= kWrapLimit) {
            grid_->setCellText(row, 內容, text);
            break;
        }
        // Pieces of twenty characters down the rows; each replaces that row's 內容.
        for (int i = 0; i < kWrapPieces; ++i) {
            const QString piece = text.mid(i * kWrapPiece, kWrapPiece);
            if (piece.isEmpty())
                break;
            grid_->setCellText(row + i, 內容, piece);
            // Counts only the pieces that land below the rows in use. With LineCount 3 and 50
            // characters typed in row 3, the pieces fill rows 3 to 5 and wrapped becomes 2.
            if (i > 0 && row + i > LineCount)
                ++wrapped;
        }
        break;
    case 數量:
    case 單價: {
        if (!orvane::NumberEntry(text, QStringLiteral("最多只可輸入10個字元!")))
            return; // the cell keeps its number
        const int decimals = e.col == 數量 ? 2 : 3;
        // The typed text is measured, not the formatted one. When it is too long, the cut number
        // is stored and 小計 keeps its old value.
        const bool fits = text::big5Length(text) <= 10;
        QString shown = FormatCell(text, decimals);
        if (!fits) {
            shown = orvane::TruncateToBytes(shown, 10);
            ui::msgBox(QStringLiteral("最多只可輸入10個字元!"), ui::Exclamation, QStringLiteral("訊息"));
        }
        // Stored before 小計 is worked out, since LineAmount reads both factors back from the grid:
        // 2.50 × 3.000 gives 8.
        grid_->setCellText(row, e.col, shown);
        if (fits)
            grid_->setCellText(row, 小計, LineAmount(grid_->cellText(row, 數量), grid_->cellText(row, 單價)));
        break;
    }
    case 小計: {
        if (!orvane::NumberEntry(text, QStringLiteral("最多只可輸入8個字元!")))
            return;
        const bool fits = text::big5Length(text) <= 8;
        QString shown = FormatCell(text, 0);
        if (!fits) {
            shown = orvane::TruncateToBytes(shown, 8);
            ui::msgBox(QStringLiteral("最多只可輸入8個字元!"), ui::Exclamation, QStringLiteral("訊息"));
        }
        // A typed 小計 stands until a later edit of 數量 or 單價 in the same row calculates it anew.
        grid_->setCellText(row, 小計, shown);
        break;
    }
    default:
        return;
    }
    grid_->setFocus(Qt::OtherFocusReason);
    // Reached only by edits that were stored. The wrapped rows are added after this call because
    // they were counted against the LineCount before it.
    orvane::AdvanceRowCount(LineCount, grid_);
    LineCount += wrapped;
    refreshButtons();
    changed();
}

void QuoteLines::TakeListChoice(grid::CellList& list)
{
    const int i = list.selection();
    // A negative index means that nothing is selected, so the cell and the list stay unchanged.
    if (i < 0)
        return;
    grid_->setCellText(grid_->currentRow(), grid_->currentCol(), list.itemText(i));
    list.hide();
    afterFill();
}

} // namespace quotedesk
