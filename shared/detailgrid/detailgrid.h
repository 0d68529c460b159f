#pragma once
// DetailGrid: the controller of a detail-grid window — one spreadsheet grid over the rows
// of one owner (a customer's contacts, a vendor's margins) or over a whole small table (the
// register marks). The window owns the grid, its delete button and its buttons or toolbar;
// the controller holds the row count and applies the shared rules:
//
//   - every row 400 twips, the grid emptied when the window loads (prepare);
//   - the load: the owner's rows, all columns in table order, written from cell (1, 1);
//     the row count becomes their number (load). With no rows, the seed hook may fill the
//     grid instead. A failed load locks the grid: no cell can be edited, nothing saved;
//   - typing (previewKeyPress, called by the window's key preview): a row below a wholly
//     blank row takes nothing ("前一列資料尚未輸入!"), rows past the cap take nothing, and
//     an Enter moves on as Tab;
//   - F2 in the grid is dropped while the row above is filled (unless told otherwise);
//   - the start of a cell edit: by the column's rule, the editor starts with the cell's
//     text (so typing extends it), or as the grid starts it (typing replaces the text, F2
//     and a double click keep it);
//   - the end of a cell edit: the rule of the column, chosen by its heading text — a limit
//     in Big5 bytes with its message (the cut text either cancels the edit or stands and
//     counts), a numeric column's refusal of a text that is no number, a lookup that may
//     fill other cells of the row (a hidden code column), a formatter; then the row count grows to the current row and the delete button follows;
//   - the delete button: the current row goes, the rows below move up, the count drops;
//   - the save: in one transaction, the owner's rows deleted and rows 1 to the count
//     inserted (trimmed, the sequence column numbered 1..n). Counted rows below the last
//     row holding text are not saved; wholly blank rows are skipped when the description
//     says so. A failure rolls back and shows the duplicate message or the error;
//   - another workstation's change: the load keeps the stored image of the owner's rows
//     (the saved columns), the save compares it inside its transaction before it writes
//     and, when it differs, writes nothing and asks under the window's title (是 writes
//     over it, 否 loads the stored rows, 取消 goes back to the grid as typed). The image
//     is kept again from what the save wrote, so the window's next save raises nothing.
//
// The controller is a plain object, so a modal dialog or a main window can hold it.
//
//     DetailGridSpec s;
//     s.table = "客戶明細"; s.ownerColumn = "客戶代號"; s.sequenceColumn = "序";
//     s.columns = {"聯絡人", "電話1", "電話2", "行動電話", "呼叫器"};
//     s.rules = {{"聯絡人", 20, "最多只可輸入20個字元!"}, ...};
//     grid_ = std::make_unique<DetailGrid>(s, fml明細, scmd刪除);
//     grid_->prepare();                  // when the window loads
//     grid_->load(ownerCode);            // on its first activation
//     if (grid_->save(ownerCode)) close();
#include "shared/core/records/conflict.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <vector>

class QWidget;

namespace db {
class Connection;
}
namespace grid {
class SheetGrid;
struct EditEvent;
}
namespace ui {
struct KeyChar;
struct KeyDown;
}

namespace orvane {

// The rule of one grid column, found by the text of its heading.
struct GridColumnRule {
    QString heading;
    int limit = 0;                // Big5 bytes at the end of an edit; 0: no limit
    QString message;              // shown (exclamation, "訊息") when the text was cut
    // A cut text stands as the entry and counts for the row count; else the cell keeps the
    // cut text and the edit counts for nothing.
    bool cutStands = false;
    // Typed characters in this column: the one to use, 0 drops it.
    std::function<int(int)> keyFilter{};
    // At the end of an edit within the limit: the text the cell takes. It may write other
    // cells of the row (a finder's code into a hidden column, the rest of a looked-up row).
    std::function<QString(int row, const QString& text)> lookup{};
    // The text the cell shows after the edit (after limit and lookup): "12.5" → "12.50".
    std::function<QString(const QString& text)> format{};
    // How an edit of the column starts: with the cell's text, so that typing extends the
    // entry, or as the grid starts it, so that typing over a filled cell replaces it.
    enum class Start { WithText, AsGrid };
    Start start = Start::WithText;
    // The format is applied before the limit is tested (a mask that drops leading zeros:
    // "0000000007" stands as "7", not cut to eight zeros).
    bool formatFirst = false;
    // F9 (and the lookup button) in this column, on a row under a filled one: opens the
    // column's lookup for the row and writes what was chosen (the cell, a hidden code);
    // true when something was chosen. Then the row counts as an entry (afterEntry) and an
    // Enter moves on. None: F9 does nothing here and the lookup button is disabled.
    std::function<bool(int row)> f9{};
    // A number column: a text within the limit that is no number (two points, a sign in
    // the middle) is refused with the column's message and the cell keeps its former
    // text, so the save never takes the number such a text begins with.
    bool numeric = false;
};

struct DetailGridSpec {
    QString table;                // all names come from code
    QString ownerColumn;          // empty: the grid holds the whole table
    QString sequenceColumn;       // numbered 1..n by the save; empty: none
    QStringList columns;          // written from grid columns 1, 2, … (trimmed)
    QString loadOrder;            // ORDER BY of the load (empty: the sequence column)
    std::vector<GridColumnRule> rules;
    int rowCap = 0;               // rows past it take no typing (0: no cap)
    bool dropF2 = true;           // F2 in the grid does nothing while the row above is filled
    bool typingNeedsRows = false; // while the row count is 0 typed characters are dropped (a
                                  // list that only a lookup starts)
    bool skipBlankRows = false;   // counted rows whose saved cells are all blank are not saved
    // Every key pressed on a row under a wholly blank row is dropped without a word (the
    // arrows, F9 …); a typed character or Enter still meets the previous-row message.
    bool keysNeedPrevRow = false;
    QString loadErrorTitle = QStringLiteral("顯示資料錯誤");
    QString saveErrorTitle = QStringLiteral("儲存錯誤");
    QString duplicateMessage;     // instead of the engine's text for a duplicate key
    // The value the save writes for saved column `column` (from 1) of a row, from its
    // trimmed text (a price as the number it begins with). None: the text itself.
    std::function<QVariant(int column, const QString& text)> storeValue{};
};

class DetailGrid {
public:
    // The grid and the delete button belong to the window; the controller sets the grid's
    // event handlers.
    DetailGrid(DetailGridSpec spec, grid::SheetGrid* sheet, QWidget* deleteButton);

    const DetailGridSpec& spec() const { return spec_; }
    grid::SheetGrid* sheet() const { return sheet_; }

    // ---- hooks (all optional)
    // With no stored rows: fill the grid (CopyArrayToGrid …) and set the row count.
    std::function<void(db::Connection&, const QString& owner)> seed;
    // After every end of an edit that was not cancelled, with the row and column edited.
    std::function<void(int row, int col)> afterEntry;
    // After a row was deleted by the delete button.
    std::function<void(int row)> afterRowDelete;
    // Whenever the row count may have changed (load, edit end, delete).
    std::function<void(int rowCount)> rowCountShown;

    // The window loads: row count 0, rows 400 twips, the grid emptied, unlocked.
    void prepare();
    // Reads the owner's rows into the grid; false when it failed (shown, grid locked).
    bool load(const QString& owner = QString());
    // Writes rows 1 to the row count; true when committed. Refused without a word after a
    // failed load.
    bool save(const QString& owner = QString());
    // The delete button.
    void deleteCurrentRow();

    // The lookup button beside the grid: enabled (&HC0C0FF) in a column with an F9 lookup
    // while the row above is filled, else disabled (&HC0C0C0); its click runs F9.
    void setLookupButton(QWidget* button);
    void lookupButtonClicked();
    // The typing rule as the grid's own key-press handler (a window whose key preview
    // already turns Enter into Tab): the previous-row rule, the row cap, the column's filter.
    void typedKey(ui::KeyChar& k) { keyPress(k); }
    // The state of the delete and lookup buttons, and rowCountShown, after a change made
    // outside the controller (a display).
    void refreshButtons() { refresh(); }

    // The window's key preview: the typing rule while the grid has the focus, then Enter
    // as Tab.
    void previewKeyPress(ui::KeyChar& k);

    // From a column's lookup: the edit is cancelled (the cell keeps its former text, the row
    // count stays), as a refused duplicate is.
    void cancelEdit() { cancelPending_ = true; }

    int rowCount() const { return rowCount_; }
    void setRowCount(int n);
    bool loadFailed() const { return loadFailed_; }

    // The rows save() would write, each the trimmed texts of the saved columns.
    QList<QStringList> rowsToSave();

private:
    void keyDown(ui::KeyDown& k);
    void keyPress(ui::KeyChar& k);
    void startEdit(grid::EditEvent& e);
    void endEdit(grid::EditEvent& e);
    void refresh();
    const GridColumnRule* ruleOf(int col) const;
    // The stored image of the owner's rows: the saved columns, in the sequence's order.
    StoredImage::Queries imageQueries(const QString& owner) const;
    // The delete and the inserts of one save, checked against `against` first; returns the
    // image of the rows written.
    StoredImage writeRows(const QString& owner, const QList<QStringList>& rows, const StoredImage& against);

    DetailGridSpec spec_;
    grid::SheetGrid* sheet_;
    QWidget* deleteButton_;
    QWidget* lookupButton_ = nullptr;
    int rowCount_ = 0;
    bool loadFailed_ = false;
    bool cancelPending_ = false;
    StoredImage shown_; // what the load (or the last save) found stored
};

} // namespace orvane
