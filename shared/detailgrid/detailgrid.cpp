/*
 * Runs a sheet as an editor for stored rows, with rowCount_ telling how many rows from the top
 * count as entries. prepare() comes first, then load() fills the sheet and keeps an image of what
 * was stored; edits and F9 lookups pass through the column rules and raise the count. save()
 * collects the counted rows, compares the stored rows with the image and replaces them all in one
 * transaction. Handlers that change the count or the lock end in refresh(), which sets the
 * buttons. A failed load blocks saving, deleting and lookups until prepare() runs again.
 */
#include "detailgrid.h"

#include "platform/db/db.h"
#include "platform/grid/sheetgrid.h"
#include "platform/text/big5.h"
#include "platform/ui/fit.h"
#include "platform/ui/keys.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/waitcursor.h"
#include "shared/core/session/context.h"
#include "shared/core/values/fields.h"
#include "shared/core/values/numbers.h"
#include "shared/recordform/recordform.h"
#include "shared/widgets/conflictbox.h"
#include "shared/widgets/gridhelpers.h"

#include <QApplication>
#include <QTableView>
#include <QVariant>

namespace orvane {

namespace {

using db::q;

} // namespace

// Takes over four handlers of the sheet, replacing any set before. The delete button may be null,
// as refresh() tests for it.
DetailGrid::DetailGrid(DetailGridSpec spec, grid::SheetGrid* sheet, QWidget* deleteButton)
    : spec_(std::move(spec)), sheet_(sheet), deleteButton_(deleteButton)
{
    sheet_->onKeyDown = [this](ui::KeyDown& k) { keyDown(k); };
    sheet_->onStartEdit = [this](grid::EditEvent& e) { startEdit(e); };
    sheet_->onEndEdit = [this](grid::EditEvent& e) { endEdit(e); };
    sheet_->onSelChange = [this] { refresh(); };
}

void DetailGrid::prepare()
{
    rowCount_ = 0;
    // load() never clears this flag, so a later successful load alone does not lift the lock.
    loadFailed_ = false;
    sheet_->setEnabled(true);
    sheet_->setRedraw(false);
    ClearGrid(sheet_);
    SetGridRowHeight(400, sheet_);
    sheet_->setRedraw(true);
    // A column's F9 lookup only opens its window until a row is picked: the fit check
    // opens it (the headings are the window's by now).
    for (int c = 1; c <= sheet_->maxCol(); ++c)
        if (const GridColumnRule* r = ruleOf(c); r && r->f9)
            ui::markCellOpensWindow(sheet_->view(), c - 1, ui::CellOpener::byKey(Qt::Key_F9));
    refresh();
}

bool DetailGrid::load(const QString& owner)
{
    ui::WaitCursor wait;
    // Count and image are reset before the read, so a failure leaves neither from an earlier load.
    rowCount_ = 0;
    shown_ = StoredImage();
    ClearGrid(sheet_);
    try {
        db::Connection conn = db::Connection::open(ctx.ConnectionString);
        QString sql = QStringLiteral("select * from ") + q(spec_.table);
        db::Params params;
        // The condition and its parameter are added together; with no owner column the owner is
        // ignored and the whole table is read.
        if (!spec_.ownerColumn.isEmpty()) {
            sql += QStringLiteral(" where ") + q(spec_.ownerColumn) + QStringLiteral(" = ?");
            params.push_back(owner);
        }
        // loadOrder goes into the statement as written, so it may name several columns or a
        // direction, while the sequence column passes through q(). With neither, the rows come in
        // whatever order the engine gives.
        const QString order = !spec_.loadOrder.isEmpty() ? spec_.loadOrder
                              : !spec_.sequenceColumn.isEmpty() ? q(spec_.sequenceColumn)
                                                                : QString();
        if (!order.isEmpty())
            sql += QStringLiteral(" order by ") + order;
        // The image rides with the rows, in the same round trip.
        StoredImage::Queries reads{{sql, params}};
        // The image needs its own query because the grid takes all columns in load order, the
        // image only the saved ones in a fixed order. Result 0 is for the grid, the results from 1
        // on are the image.
        const StoredImage::Queries image = imageQueries(owner);
        reads.insert(reads.end(), image.begin(), image.end());
        const std::vector<db::Rows> read = conn.queryAll(reads);
        const db::Rows& rows = read.front();
        for (size_t i = 1; i < read.size(); ++i)
            shown_.add(read[i]);
        if (!rows.empty()) {
            rowCount_ = rows.size();
            CopyArrayToGrid(sheet_, rows);
            AdvanceRowCount(rowCount_, sheet_);
        } else if (seed) {
            // Seeded rows are not stored yet: the image stays that of the empty read, so the first
            // save still expects to find nothing. An exception from the hook locks the grid as a
            // failed read does.
            seed(conn, owner);
        }
    } catch (const std::exception& e) {
        wait.restore();
        // A partial grid must never replace the stored rows: the window can only be closed.
        loadFailed_ = true;
        sheet_->setEnabled(false);
        refresh();
        showError(e, ui::Critical, spec_.loadErrorTitle);
        return false;
    }
    refresh();
    return true;
}

QList<QStringList> DetailGrid::rowsToSave()
{
    // With a count of 5 and text no lower than row 3, rows 1 to 3 are looked at.
    QList<QStringList> out;
    // A counted row below the last row holding text has nothing to save.
    const int last = std::min(rowCount_, sheet_->lastRow());
    for (int r = 1; r <= last; ++r) {
        QStringList values;
        bool blank = true;
        // Saved column c is grid column c. Grid columns beyond the saved ones are not written and
        // do not keep a row from being blank.
        for (int c = 1; c <= spec_.columns.size(); ++c) {
            values << TrimBlanks(sheet_->cellText(r, c));
            blank = blank && values.back().isEmpty();
        }
        if (blank && spec_.skipBlankRows)
            continue;
        out << values;
    }
    return out;
}

// The load, the check before a save and the read after it all use this query, so their images can
// be compared; columns or order must not differ between them.
StoredImage::Queries DetailGrid::imageQueries(const QString& owner) const
{
    QStringList cols;
    if (!spec_.sequenceColumn.isEmpty())
        cols << q(spec_.sequenceColumn);
    for (const QString& c : spec_.columns)
        cols << q(c);
    // One list serves both the select and the order: a sequence S with columns A and B reads and
    // sorts by S, A, B.
    const QString list = cols.join(QStringLiteral(", "));
    QString sql = QStringLiteral("select ") + list + QStringLiteral(" from ") + q(spec_.table);
    db::Params params;
    if (!spec_.ownerColumn.isEmpty()) {
        sql += QStringLiteral(" where ") + q(spec_.ownerColumn) + QStringLiteral(" = ?");
        params.push_back(owner);
    }
    // Every saved column orders, so that the same rows read the same whatever the table's key.
    return {{sql + QStringLiteral(" order by ") + list, params}};
}

StoredImage DetailGrid::writeRows(const QString& owner, const QList<QStringList>& rows, const StoredImage& against)
{
    db::Connection conn = db::Connection::open(ctx.ConnectionString);
    // The check holds the record from the compare to the commit: no other save of it
    // writes in between.
    db::Transaction t(conn);
    const StoredImage::Queries image = imageQueries(owner);
    checkUnchanged(conn, against, image);

    // The delete must stay first in the list: after the inserts it would remove the new rows too.
    std::vector<std::pair<QString, db::Params>> writes;
    QString del = QStringLiteral("delete from ") + q(spec_.table);
    db::Params ownerParam;
    if (!spec_.ownerColumn.isEmpty()) {
        del += QStringLiteral(" where ") + q(spec_.ownerColumn) + QStringLiteral(" = ?");
        ownerParam.push_back(owner);
    }
    writes.emplace_back(del, ownerParam);

    // The parameters below follow this order: saved columns, then owner, then sequence. Change
    // both together.
    QStringList cols = spec_.columns;
    if (!spec_.ownerColumn.isEmpty())
        cols << spec_.ownerColumn;
    if (!spec_.sequenceColumn.isEmpty())
        cols << spec_.sequenceColumn;
    const QString insert = db::insertStatement(spec_.table, cols);
    // Numbers the rows written, not the grid's rows: if grid row 3 is skipped as blank, rows 1, 2
    // and 4 are stored as 1, 2 and 3.
    int n = 0;
    for (const QStringList& values : rows) {
        db::Params p;
        for (int c = 0; c < values.size(); ++c)
            p.push_back(spec_.storeValue ? spec_.storeValue(c + 1, values[c]) : QVariant(values[c]));
        if (!spec_.ownerColumn.isEmpty())
            p.push_back(owner);
        if (!spec_.sequenceColumn.isEmpty())
            p.push_back(++n);
        writes.emplace_back(insert, std::move(p));
    }
    // One round trip on the server for the delete and every row.
    conn.execAll(writes);

    // What was written, as the engine stores it, is what the next save compares with.
    if (rows.isEmpty()) {
        // With nothing inserted there is nothing to read back, so an empty result is added, as a
        // load that finds no rows does.
        StoredImage written;
        written.add(db::Rows());
        t.commit();
        return written;
    }
    return StoredImage::readAtCommit(t, image);
}

bool DetailGrid::save(const QString& owner)
{
    if (loadFailed_)
        return false;
    // The text of an open editor has to reach its cell, through the column's rule, before the
    // cells are read.
    if (sheet_->isEditing())
        sheet_->endEdit();
    const QList<QStringList> rows = rowsToSave();

    ui::WaitCursor wait;
    try {
        // The rows are collected once, so writing over a conflict stores the same rows that the
        // first attempt had. shown_ changes only when writeRows returns; after an exception the
        // former image still stands for the next attempt.
        const ConflictEnd end = writeOverConflicts(sheet_->window()->windowTitle(), ConflictOf::Save, shown_,
                                                   [&](const StoredImage& against) { shown_ = writeRows(owner, rows, against); });
        if (end == ConflictEnd::Written)
            return true;
        wait.restore();
        // A reload replaces what was typed; otherwise the grid is left alone. Both return false,
        // so the caller does not take the rows as saved.
        if (end == ConflictEnd::Reload)
            load(owner);
        sheet_->setFocus();
        return false;
    } catch (const std::exception& e) {
        wait.restore();
        const auto* d = dynamic_cast<const db::Error*>(&e);
        // The cast gives null for an exception that is no db::Error, which then gets the general
        // text.
        const QString text = d && d->isDuplicateKey() && !spec_.duplicateMessage.isEmpty() ? spec_.duplicateMessage
                                                                                            : describeError(e);
        ui::msgBox(text, ui::Critical, spec_.saveErrorTitle, errorDetail(e));
        return false;
    }
}

// Changes only the grid; the stored row goes with the next save. The hook gets the number of the
// removed row, where the row from below now stands.
void DetailGrid::deleteCurrentRow()
{
    if (loadFailed_)
        return;
    const int row = sheet_->currentRow();
    DeleteGridRow(sheet_, row);
    if (rowCount_ > 0)
        --rowCount_;
    if (afterRowDelete)
        afterRowDelete(row);
    refresh();
    sheet_->setFocus();
}

void DetailGrid::setRowCount(int n)
{
    rowCount_ = std::max(0, n);
    refresh();
}

void DetailGrid::previewKeyPress(ui::KeyChar& k)
{
    // While a cell is edited the focus is on a widget inside the sheet, hence the ancestor test.
    // keyPress comes before the Enter test: when it drops an Enter by setting k.ch to 0, the focus
    // does not move on.
    QWidget* focus = QApplication::focusWidget();
    if (focus && (focus == sheet_ || sheet_->isAncestorOf(focus)))
        keyPress(k);
    if (k.ch == U'\r')
        ui::enterAsTab(k);
}

void DetailGrid::keyPress(ui::KeyChar& k)
{
    if (k.ch == 0)
        return;
    if (!CheckPrevRowFilled(sheet_)) {
        k.ch = 0;
        ui::msgBox(QStringLiteral("前一列資料尚未輸入!"), ui::Exclamation, QStringLiteral("警告"));
        return;
    }
    // Codes below 32, such as Backspace and Enter, pass this test and the column filter; only
    // printable characters are held back.
    if (spec_.typingNeedsRows && rowCount_ == 0 && k.ch >= 32) {
        k.ch = 0;
        return;
    }
    // With a cap of 10, row 10 still takes typing; row 11 takes nothing but Enter, not even
    // Backspace.
    if (spec_.rowCap > 0 && sheet_->currentRow() > spec_.rowCap && k.ch != U'\r') {
        k.ch = 0;
        return;
    }
    const GridColumnRule* r = ruleOf(sheet_->currentCol());
    if (r && r->keyFilter && k.ch >= 32)
        k.ch = char32_t(r->keyFilter(int(k.ch)));
}

void DetailGrid::keyDown(ui::KeyDown& k)
{
    const bool prevFilled = CheckPrevRowFilled(sheet_);
    if (spec_.keysNeedPrevRow && !prevFilled) {
        // A key that types a character goes on to the typing rule, which tells the user;
        // Enter is one of them.
        const bool typesChar = (k.key < Qt::Key_Escape && !(k.modifiers & (Qt::ControlModifier | Qt::AltModifier)))
                               || k.key == Qt::Key_Backspace || k.key == Qt::Key_Return || k.key == Qt::Key_Enter;
        // Qt's codes for character keys lie below Key_Escape, those of arrows and function keys
        // above it. So A goes on to keyPress, while Left, F9 and Ctrl+C stop here.
        if (!typesChar)
            k.consumed = true;
        return;
    }
    if (spec_.dropF2 && k.key == Qt::Key_F2 && prevFilled)
        k.consumed = true;
    if (k.key != Qt::Key_F9 || !prevFilled || loadFailed_)
        return;
    // F9 is used up even in a column that has no lookup.
    k.consumed = true;
    const int row = sheet_->currentRow();
    const int col = sheet_->currentCol();
    const GridColumnRule* r = ruleOf(col);
    if (!r || !r->f9)
        return;
    // The edit ends before the lookup opens, so that the editor's text cannot land on top of what
    // the lookup writes.
    if (sheet_->isEditing())
        sheet_->endEdit();
    if (!r->f9(row))
        return;
    sheet_->setFocus();
    AdvanceRowCount(rowCount_, sheet_);
    if (afterEntry)
        afterEntry(row, col);
    refresh();
    // The entry moves on as after a typed one (Enter moves as Tab does), whichever widget
    // the closing lookup left the focus on.
    ui::pressKey(Qt::Key_Tab, sheet_->view());
}

void DetailGrid::setLookupButton(QWidget* button)
{
    lookupButton_ = button;
    refresh();
}

void DetailGrid::lookupButtonClicked()
{
    // The click may have left the focus on the button, and the lookup works on the grid's current
    // cell.
    sheet_->setFocus();
    ui::KeyDown k{Qt::Key_F9, Qt::NoModifier};
    // Through the grid's own handler, as the key itself goes.
    if (sheet_->onKeyDown)
        sheet_->onKeyDown(k);
}

void DetailGrid::startEdit(grid::EditEvent& e)
{
    // The grid starts a typed edit empty and an F2 or a double click with the cell's text.
    const GridColumnRule* r = ruleOf(e.col);
    // A column without a rule starts with its text too.
    if (!r || r->start == GridColumnRule::Start::WithText)
        e.text = sheet_->cellText(e.row, e.col);
}

// The steps run in a fixed order: number test, early format, limit, lookup, late format, then the
// cell is written. A lookup runs only on a text within the limit.
void DetailGrid::endEdit(grid::EditEvent& e)
{
    const GridColumnRule* r = ruleOf(e.col);
    bool counts = true;
    if (r) {
        QString text = e.text;
        // A blank text passes, so a number can be cleared. A refusal returns before the cell is
        // written.
        if (r->numeric && !TrimBlanks(text).isEmpty() && !IsNumberText(text)) {
            e.cancel = true;
            sheet_->setFocus();
            ui::msgBox(r->message, ui::Exclamation, QStringLiteral("訊息"));
            refresh();
            return;
        }
        if (r->formatFirst && r->format)
            text = r->format(text);
        bool cut = false;
        // A Chinese character takes two bytes in Big5: with a limit of 20, eleven of them make 22
        // bytes and are cut to ten.
        if (r->limit > 0 && text::big5Length(text) > r->limit) {
            text = TruncateToBytes(text, r->limit);
            cut = true;
        } else if (r->lookup) {
            // Reset first, so that a cancelEdit() called outside a lookup does not cancel this
            // edit. The former text is kept because the lookup may itself write to this cell.
            cancelPending_ = false;
            const QString before = sheet_->cellText(e.row, e.col);
            text = r->lookup(e.row, text);
            if (cancelPending_) {
                cancelPending_ = false;
                sheet_->setCellText(e.row, e.col, before);
                e.cancel = true;
                sheet_->setFocus();
                refresh();
                return;
            }
        }
        // A format that already ran first is not run again, and a cut text is formatted only where
        // it stands as the entry.
        if (r->format && !r->formatFirst && (!cut || r->cutStands))
            text = r->format(text);
        // The cell written here stands; a cancelled edit keeps it too.
        sheet_->setCellText(e.row, e.col, text);
        if (cut) {
            ui::msgBox(r->message, ui::Exclamation, QStringLiteral("訊息"));
            if (!r->cutStands) {
                e.cancel = true;
                counts = false;
            }
        }
    }
    sheet_->setFocus();
    // A cut text that does not stand neither raises the count nor reaches afterEntry.
    if (counts) {
        AdvanceRowCount(rowCount_, sheet_);
        if (afterEntry)
            afterEntry(e.row, e.col);
    }
    refresh();
}

// WA_ForceDisabled marks a grid switched off itself. isEnabled() would also be false while only
// the window around it is disabled, as the windows are during their first load, and the buttons
// would then stay off.
void DetailGrid::refresh()
{
    // A grid the window switched off takes its buttons with it.
    const bool off = loadFailed_ || sheet_->testAttribute(Qt::WA_ForceDisabled);
    if (deleteButton_) {
        if (off)
            deleteButton_->setEnabled(false);
        else
            EnableForRow(rowCount_, sheet_, deleteButton_);
    }
    if (lookupButton_) {
        const GridColumnRule* r = ruleOf(sheet_->currentCol());
        if (r && r->f9 && !off)
            EnableIfPrevRowFilled(lookupButton_, sheet_);
        else
            DisableGrey(lookupButton_);
    }
    if (rowCountShown)
        rowCountShown(rowCount_);
}

// The first matching rule wins. Only the sheet's heading is trimmed, so a rule's heading must be
// written without outer blanks. The pointer leads into spec_ and is null for a column without a
// rule.
const GridColumnRule* DetailGrid::ruleOf(int col) const
{
    const QString h = TrimBlanks(sheet_->columnHeading(col));
    for (const GridColumnRule& r : spec_.rules)
        if (r.heading == h)
            return &r;
    return nullptr;
}

} // namespace orvane
