#include "shared/outsourcing/outsourcinglines.h"

#include "shared/core/session/context.h"
#include "shared/core/values/fields.h"
#include "shared/core/values/numbers.h"
#include "shared/lookups/lookupwindow.h"

#include "platform/db/db.h"
#include "platform/db/val.h"
#include "platform/text/big5.h"
#include "platform/ui/msgbox.h"

#include <QPushButton>

namespace orvane {

namespace {

// The leading numeric value of a text as a decimal text ("" and "abc" read 0).
QString valueText(const QString& text)
{
    return DecimalText(db::val(text).toDouble());
}

QString formatted(const QString& text, int decimals)
{
    return RoundDecimalText(valueText(text), decimals).value_or(QStringLiteral("0"));
}

} // namespace

OutsourcingLines::OutsourcingLines(const OutsourcingGrid& spec, grid::SheetGrid* grid, QPushButton* deleteButton,
                                   QPushButton* lookupButton, QWidget* dialogParent)
    : spec_(spec), grid_(grid), delete_(deleteButton), lookup_(lookupButton), parent_(dialogParent)
{
    grid_->setMaxCol(columnCount());
    QStringList headings;
    for (const OutsourcingColumn& c : spec_.columns)
        headings << c.heading;
    grid_->setColumnHeadings(headings);
    for (int c = 1; c <= columnCount(); ++c) {
        const OutsourcingColumn& col = spec_.columns[size_t(c - 1)];
        grid_->setColumnWidthChars(c, col.width);
        grid_->setColumnAlignment(c, col.align);
        grid_->setColumnHidden(c, col.hidden);
    }
    SetGridRowHeight(spec_.rowHeight, grid_);

    grid_->onEndEdit = [this](grid::EditEvent& e) { fml明細_EndEdit(e); };
    grid_->onStartEdit = [this](grid::EditEvent& e) { fml明細_StartEdit(e); };
    grid_->onKeyDown = [this](ui::KeyDown& k) { fml明細_KeyDown(k); };
    grid_->onKeyPress = [this](ui::KeyChar& k) { fml明細_KeyPress(k); };
    grid_->onSelChange = [this] { fml明細_SelChange(); };
    grid_->onClick = [this](int row, int col) { fml明細_Click(row, col); };
    grid_->onChange = [this] {
        if (linesChanged)
            linesChanged();
    };
    QObject::connect(delete_, &QPushButton::clicked, delete_, [this] { cmd刪除_Click(); });
    QObject::connect(lookup_, &QPushButton::clicked, lookup_, [this] { cmd輔助_Click(); });
}

const OutsourcingColumn* OutsourcingLines::columnAt(int col) const
{
    if (col < 1 || col > columnCount())
        return nullptr;
    return &spec_.columns[size_t(col - 1)];
}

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

void OutsourcingLines::clear()
{
    LineCount = 0;
    ClearGrid(grid_);
    EnableForRow(LineCount, grid_, delete_);
}

void OutsourcingLines::load(const db::Rows& rows)
{
    if (!rows.empty())
        CopyArrayToGrid(grid_, rows);
    LineCount = rows.size();
    EnableForRow(LineCount, grid_, delete_);
}

GridLines OutsourcingLines::lines() const
{
    if (LineCount <= 0)
        return {};
    return grid_->block(1, 1, LineCount, columnCount());
}

void OutsourcingLines::afterFill()
{
    AdvanceRowCount(LineCount, grid_);
    EnableForRow(LineCount, grid_, delete_);
    if (linesChanged)
        linesChanged();
}

void OutsourcingLines::moveOn()
{
    const int row = grid_->currentRow();
    int col = grid_->currentCol() + 1;
    while (col <= columnCount() && spec_.columns[size_t(col - 1)].hidden)
        ++col;
    if (col > columnCount())
        grid_->setCurrentCell(row + 1, 1);
    else
        grid_->setCurrentCell(row, col);
}

void OutsourcingLines::recomputeAmount(int row)
{
    if (spec_.amountColumn == 0)
        return;
    const QString amount = MultiplyDecimalTexts(valueText(grid_->cellText(row, spec_.quantityColumn)),
                                                valueText(grid_->cellText(row, spec_.priceColumn)), 0)
                               .value_or(QStringLiteral("0"));
    grid_->setCellText(row, spec_.amountColumn, amount);
}

void OutsourcingLines::fml明細_EndEdit(grid::EditEvent& e)
{
    // The grid stores nothing itself: the cell gets only what is written here.
    e.cancel = true;
    const OutsourcingColumn* c = columnAt(e.col);
    if (!c || c->limit <= 0) {
        grid_->setFocus(Qt::OtherFocusReason);
        return; // lookup-only columns: the typed text is discarded
    }
    const int row = e.row;
    QString text = e.text;
    if (text::big5Length(text) > c->limit) {
        grid_->setCellText(row, e.col, TruncateToBytes(text, c->limit));
        ui::msgBox(c->limitMessage.isEmpty() ? QStringLiteral("最多只可輸入%1個字!").arg(c->limit) : c->limitMessage,
                   ui::Exclamation, QStringLiteral("訊息"));
    } else if (c->jobNumber && jobEdited) {
        grid_->setCellText(row, e.col, text);
        if (jobEdited(row, text))
            moveOn();
    } else {
        grid_->setCellText(row, e.col, c->decimals >= 0 ? formatted(text, c->decimals) : text);
        if (c->amountFactor)
            recomputeAmount(row);
    }
    grid_->setFocus(Qt::OtherFocusReason);
    afterFill();
}

void OutsourcingLines::fml明細_KeyDown(ui::KeyDown& k)
{
    const int row = grid_->currentRow();
    const OutsourcingColumn* c = columnAt(grid_->currentCol());
    if (k.key == Qt::Key_F9 && !(k.modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier))) {
        if (!CheckPrevRowFilled(grid_))
            return;
        k.consumed = true;
        if (!c || c->lookup == OutsourcingColumn::Lookup::None)
            return;
        grid_->endEdit();
        const int col = grid_->currentCol();
        const int cut = c->lookupCut > 0 ? c->lookupCut : c->limit;
        switch (c->lookup) {
        case OutsourcingColumn::Lookup::Job:
            if (jobLookup && jobLookup(row)) {
                afterFill();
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
            if (c->codeColumn > 0)
                grid_->setCellText(row, c->codeColumn, TruncateToBytes(TrimBlanks(vendor[0]), 10));
            break;
        }
        case OutsourcingColumn::Lookup::None:
            return;
        }
        afterFill();
        moveOn();
        return;
    }
    if (k.key == Qt::Key_Delete && c && !grid_->isEditing()) {
        for (int col : c->deleteEmpties)
            grid_->setCellText(row, col, QString());
        if (!c->deleteEmpties.isEmpty() && linesChanged)
            linesChanged();
    }
}

void OutsourcingLines::fml明細_KeyPress(ui::KeyChar& k)
{
    if (!CheckPrevRowFilled(grid_)) {
        k.ch = 0;
        ui::msgBox(QStringLiteral("前一列資料尚未輸入!"), ui::Exclamation, QStringLiteral("警告"));
        return;
    }
    const OutsourcingColumn* c = columnAt(grid_->currentCol());
    if (!c || k.ch > 0xFFFF)
        return;
    switch (c->keys) {
    case OutsourcingColumn::Keys::Drop:
        if (k.ch != 13)
            k.ch = 0;
        break;
    case OutsourcingColumn::Keys::Upper:
        k.ch = char32_t(UpperCaseKey(int(k.ch)));
        break;
    case OutsourcingColumn::Keys::UpperFlag:
        k.ch = char32_t(FilterKey(UpperCaseKey(int(k.ch)), 7));
        break;
    case OutsourcingColumn::Keys::Any:
        break;
    }
}

void OutsourcingLines::fml明細_StartEdit(grid::EditEvent& e)
{
    const OutsourcingColumn* c = columnAt(e.col);
    if (c && c->continueEdit)
        e.text = grid_->cellText(e.row, e.col);
}

void OutsourcingLines::fml明細_SelChange()
{
    const OutsourcingColumn* c = columnAt(grid_->currentCol());
    const bool lookup = c && c->lookup != OutsourcingColumn::Lookup::None;
    lookup_->setEnabled(lookup);
    if (!lookup)
        lookup_->setStyleSheet(QStringLiteral("background-color: #C0C0C0"));
    EnableForRow(LineCount, grid_, delete_);
}

void OutsourcingLines::fml明細_Click(int row, int col)
{
    const OutsourcingColumn* c = columnAt(col);
    if (c && c->settledFlag && row >= 1 && row <= LineCount) {
        grid_->setCellText(row, col, grid_->cellText(row, col) == u"Y" ? QStringLiteral("N") : QStringLiteral("Y"));
        if (linesChanged)
            linesChanged();
    }
    EnableForRow(LineCount, grid_, delete_);
}

void OutsourcingLines::cmd刪除_Click()
{
    DeleteGridRow(grid_, 0);
    LineCount = std::max(0, LineCount - 1);
    EnableForRow(LineCount, grid_, delete_);
    grid_->setFocus(Qt::OtherFocusReason);
    if (linesChanged)
        linesChanged();
}

void OutsourcingLines::cmd輔助_Click()
{
    grid_->setFocus(Qt::OtherFocusReason);
    ui::KeyDown k;
    k.key = Qt::Key_F9;
    fml明細_KeyDown(k);
}

} // namespace orvane
