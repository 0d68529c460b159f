#pragma once
// RecordForm: the main window of the record programs. One table (or the header table of a
// document with its lines), three panels — record, query, print — one toolbar, and the
// modes 新增 / 修改 / 查詢 / 列印. An instance describes its data in a RecordFormSpec, puts
// its boxes on recordPanel() with addTextField / addField, and overrides the hooks below
// where its behaviour differs; everything else is shared.
//
//     class frmBankbook : public orvane::RecordForm {
//     public:
//         frmBankbook() : RecordForm(bankSpec())
//         {
//             addTextField("銀行代號", "txt銀行代號", "銀行代號:", 4, labelRect, boxRect)...;
//         }
//     protected:
//         std::unique_ptr<report::Layout> makeRoster() override { return std::make_unique<rpt銀行名冊資料表>(); }
//     };
//
// The template's files, one concern each: recordform.cpp (building, window life, keys,
// toolbar), recordmodes.cpp (first activation, add and edit modes, display, moves),
// recordsave.cpp (save, delete, guards, document numbering, copy), querypanel.cpp,
// printpanel.cpp, fieldops (clearing and locking fields), printrange (the key range of a
// print), roster (the master-data roster layout).
//
// A document window sets documentNumbering and overrides drawNumber, guardChange,
// prepareSave, writeDetailLines and recordSaved; its options choose the add mode at start
// (openInAddMode), the newest record after an add (afterAdd) and the add-save title.
//
// Every data operation opens its own connection with ctx.ConnectionString and closes it;
// user input and keys are bound parameters. While the database works the hourglass shows
// and the user's keys and clicks are held back, so no second command starts halfway
// through the first. A save or a delete is one transaction, rolled back before any error
// box appears.
#include "platform/db/db.h"
#include "shared/core/records/numbering.h"

#include <QMainWindow>
#include <QPointer>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

class QAction;
class QActionGroup;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QToolBar;

namespace grid {
class ListGrid;
}
namespace report {
class Layout;
struct Document;
}
namespace ui {
class KeyPreview;
struct KeyDown;
struct KeyChar;
} // namespace ui

namespace orvane {

// The text of an error for its box: the engine's or the refusal's message, else what().
QString describeError(const std::exception& e);
// What the box shows behind its details button: a database error's own engine text (a
// lost server connection, a writer-lock timeout), else nothing.
QString errorDetail(const std::exception& e);
// The box of a failed operation: describeError's text with errorDetail's detail.
void showError(const std::exception& e, unsigned style, const QString& title);

// The four modes, as FormMode holds them.
inline const QString kModeAdd = QStringLiteral("新增");
inline const QString kModeEdit = QStringLiteral("修改");
inline const QString kModeQuery = QStringLiteral("查詢");
inline const QString kModePrint = QStringLiteral("列印");

// A check, a reference check, a guard or a write that refuses: its message becomes the
// text of the operation's error box, under the operation's title ("儲存錯誤", "更新錯誤" or
// "刪除錯誤") with the critical icon, or under the refusal's own title and icon when it
// names them (a guard's "警告" with the exclamation icon, a numbering's error title).
class Refusal : public std::runtime_error {
public:
    explicit Refusal(const QString& message) : std::runtime_error(message.toStdString()), message_(message) {}
    // icon: a ui::MsgStyle icon (ui::Critical 16, ui::Exclamation 48, …).
    Refusal(const QString& message, const QString& title, unsigned icon)
        : std::runtime_error(message.toStdString()), message_(message), title_(title), icon_(icon)
    {
    }
    QString message() const { return message_; }
    const QString& title() const { return title_; } // empty: the operation's title
    unsigned icon() const { return icon_; }          // 0: the critical icon

private:
    QString message_;
    QString title_;
    unsigned icon_ = 0;
};

// What differs between the windows in how they behave (the options of the instance table).
// Every default is the behaviour of the master-data windows.
struct RecordFormOptions {
    bool escAsks = true;             // Esc asks "確定離開系統嗎？"; else Esc closes at once
    bool closeBoxAsks = true;        // the close box (Alt+F4) asks it too
    bool exitAsks = false;           // the toolbar's `exit` asks it too (else it closes at once)
    bool keyRename = true;           // a mouse press on the locked key box offers a rename
    bool f4Print = true;             // F4 opens the print panel
    bool f1ReleasesEdit = false;     // F1 shows `edit` released before the add mode
    bool hotKeysRecordReturn = false; // F2 / F4 record the place 回前畫面 returns to, as the toolbar does

    // ---- modes
    // The first activation runs SelectNewestKey and then opens the add mode (CurrentKey the
    // newest key, as the print panel offers it); a failure (status 9) only locks the fields.
    // Else it opens the edit mode on the newest record.
    bool openInAddMode = false;
    // After a successful add: the add mode again with the next key, or the newest record in
    // the edit mode (SelectNewestKey, EnterEditMode), or the edit mode and then the saved
    // record itself (EnterEditMode, ShowRecordByKey with the new key).
    enum class AfterAdd { AddMode, NewestInEditMode, SavedInEditMode } afterAdd = AfterAdd::AddMode;
    // After an edit that changed the key: the record under its new key (ShowRecordByKey);
    // off: the first record (SelectNewestKey, MoveFirstRecord).
    bool renameShowsSaved = false;
    QString addSavedTitle = QStringLiteral("資料儲存"); // title of "資料儲存完畢!"
    bool editSaveAsks = true;        // an edit save asks "確定更新此筆資料?" first
    // 回前畫面 into the edit mode while no record is shown (the table was empty) keeps the
    // record buttons disabled, so save and delete cannot act on the empty boxes.
    bool emptyReturnKeepsDisabled = false;
    // 還原 of a record that can no longer be shown (deleted by another workstation) shows no
    // box: the boxes stay empty and save stays disabled. Off: the display failure is reported.
    bool reloadFailureSilent = false;

    // ---- query panel
    bool queryKeepsFocus = false;    // entering the query panel leaves the focus where it is
    bool queryShowsCount = true;     // status panels 1-2 read "查詢筆數" and the row count
    // The remembered entries are stored only when the conditions are reset (else on every run).
    bool rememberOnlyAtReset = false;

    // ---- print panel
    bool printRangeGroup = true;     // the option group 條件設定 with 列印單筆/全部/範圍 and its boxes
    // 列印 prints at once through the print sink (report::printDirect), without the printer dialog.
    bool printWithoutDialog = false;
    // Icon of the "印表錯誤" box when the preview or the printer fails (the documents say
    // it with the information icon).
    unsigned printErrorIcon = 16; // a ui::MsgStyle icon, ui::Critical by default

    // ---- fields
    quint32 lockColour = 0xC0C0C0;   // VB colour of a locked key box (Invoprint &HC0FFFF)
};

// The key's name inside the template's messages; an instance may name it differently per
// message. all(c) uses one caption for the four.
struct KeyCaptions {
    QString display;   // "依" + display + "顯示資料發生錯誤!"
    QString allKeys;   // title "取得所有" + allKeys + "錯誤"
    QString rename;    // "確定修改" + rename + "?"
    QString duplicate; // duplicate + "重複!"
    // MakeNextKey's error title "取得" + nextKey + "流水號錯誤" ("取得客戶代號流水號錯誤");
    // empty: "取得代號流水號錯誤".
    QString nextKey{};
    static KeyCaptions all(const QString& caption) { return {caption, caption, caption, caption, QString()}; }
};

// One option of the query panel (sopt查詢條件(i)).
struct QueryField {
    enum Match { BeginsWith, Contains };
    QString option;  // the option's text
    QString label;   // caption of lbl查詢名稱(0) while it is chosen
    int limit = 0;   // Big5 bytes of txt查詢內容(0)
    QString column;  // the column the condition matches (fixed in code)
    Match match = BeginsWith;
    // A second column matched by the same text, either one matching: a code or a name
    // (廠商代號 or 廠商簡稱). Empty: none.
    QString orColumn{};
    // The further boxes (txt查詢內容(1)-(3), bit i-1 for box i) shown with this condition;
    // the others are hidden. All by default.
    unsigned boxes = 0x7;
    // The drop-down (RecordFormSpec::queryDropDown) stands in place of box 0 and gives the text.
    bool dropDown = false;
    // The default BuildQuerySql restricts the rows to the date range of boxes 1 and 2
    // (RecordFormSpec::queryDateColumn) while this condition shows them.
};

// A further condition box of the query panel: txt查詢內容(i), i from 1, with its caption
// lbl查詢名稱(i), placed under box 0.
struct QueryBox {
    QString label;
    bool date = false;   // digits only; on leaving, PadRocDate to `limit`
    int limit = 7;       // Big5 bytes (a date box: its length)
    // Its text on each choice of a condition (TodayMinus60Roc …); none: emptied.
    std::function<QString()> defaultText;
    std::function<int(int)> keyFilter; // typed characters (a date box: digits only when none)
};

// The drop-down that stands in place of box 0 for a condition (cbo入庫查詢); refilled with
// its items, nothing chosen, on every entry into the panel.
struct QueryDropDown {
    QString name;        // object name
    QStringList items;
};

// A row of range boxes on the print panel beside the key range: txt列印範圍(2) and (3).
struct SecondRange {
    QString label;       // its caption (empty: no second row)
    int limit = 7;
    bool date = false;   // digits only; on leaving, PadRocDate to `limit`
    std::function<int(int)> keyFilter;
};

// One column of the result list; the hidden key column "H" + key is added after them.
struct ListColumn {
    QString column;  // a column of the table (fixed in code)
    int width = 0;   // twips
    Qt::Alignment align = Qt::AlignLeft;
};

struct RecordFormSpec {
    QString title;                 // the program's name: window caption, title of the exit question
    QSize size{11100, 7200};       // the window's client size in twips
    QString table;                 // hook 1
    QString keyColumn;
    int keyLimit = 0;              // Big5 bytes of the key box
    KeyCaptions captions;          // hook 2
    QString firstKey;              // hook 8: the proposal for an empty table
    QStringList requiredColumns;   // hook 5: boxes that may not be blank after trimming
    QString requiredMessage;
    enum class EditWrite { Replace, InPlace } editWrite = EditWrite::Replace; // hook 9
    // Hook 11: the columns of the browsing order, ascending, the key last (empty: the key
    // alone). A move reads one neighbour: the first row above or below the record on screen
    // compared as a row value over these columns. Columns come from code.
    QStringList keyOrder;
    QString newestOrder;           // ORDER BY that puts the newest first (empty: keyOrder descending)
    // Document numbering: the key box stays empty and grey in the add mode and the save
    // draws the number inside its transaction (drawNumber, DrawnNumber). Off: the key is typed.
    bool documentNumbering = false;
    QString focusColumn;           // hook 4: the box focused after a display
    std::vector<QueryField> queryFields; // query panel
    std::vector<QueryBox> queryBoxes;    // txt查詢內容(1)…(3), at most three
    QueryDropDown queryDropDown;         // for conditions with dropDown (name empty: none)
    QString queryDateColumn;             // the column boxes 1 and 2 bound (default BuildQuerySql)
    int queryField = 0;            // the condition chosen when the window opens
    int queryResetField = 0;       // the condition a reset chooses
    std::vector<ListColumn> listColumns;
    QString listOrder;             // ORDER BY of the result list (empty: the key)
    int rangeLimit = -1;           // Big5 bytes of each range box (-1: keyLimit)
    // The print range options of sopt條件設定: the first prints the record on screen, the
    // last a range, any other every row.
    QStringList printRanges{QStringLiteral("列印單筆"), QStringLiteral("列印全部"), QStringLiteral("列印範圍")};
    int printOption = 1;           // the print option chosen when the window opens (列印全部)
    SecondRange secondRange;       // txt列印範圍(2)/(3)
    // sopt選擇報表: the report choice of the print panel (chosen blue, the others grey);
    // empty: none. chosenReport() tells the choice.
    QStringList reports;
    int report = 0;                // the report chosen when the window opens
    std::function<int(int)> queryKeyFilter; // typed characters of the query box (none: as typed)
    std::function<int(int)> rangeKeyFilter; // typed characters of the range boxes
    RecordFormOptions options;     // hooks 12, 13 and the key options
};

// A record field: a box of the record panel and its column.
struct RecordField {
    QString column;
    QWidget* box = nullptr;  // QLineEdit, QComboBox or QPlainTextEdit
    // Stored value → box text (default: the value's text, trimmed; null as "").
    std::function<QString(const QVariant&)> display;
    // Box text, trimmed → stored value (default: the trimmed text).
    std::function<QVariant(const QString&)> store;
    // A typed character → the one to use, 0 drops it (UpperCaseKey, a FilterKey type …).
    std::function<int(int)> keyFilter;
    bool saved = true;       // written by the default save
    // Kept across records: a phrase combo whose list stays (Tag "-1": ClearForm passes it
    // over); the template unlocks it itself in the add and edit modes.
    bool kept = false;
};

// What a save is about, for the write hooks.
struct SaveRequest {
    bool adding = false;     // 新增 (a copy too); else 修改
    bool copying = false;    // a copy of the record on screen (SaveCopy)
    QString oldKey;          // 修改 and copy: CurrentKey trimmed (the key the record was shown with)
    QString newKey;          // the key box trimmed; a drawn number; a copy's CopyNewNumber
    QString copyDate;        // a copy's CopyNewDate
};

// Which operation a guard is asked about, and where.
struct GuardCheck {
    enum Operation { Save, Delete } operation = Save;
    bool adding = false;         // a save in the add mode (a copy too)
    QString key;                 // CurrentKey trimmed
    bool inTransaction = false;  // false: before any question, on a connection of its own
};

class RecordForm : public QMainWindow {
public:
    explicit RecordForm(RecordFormSpec spec, QWidget* parent = nullptr);
    ~RecordForm() override;

    const RecordFormSpec& spec() const { return spec_; }

    // ---- state
    const QString& FormMode() const { return formMode_; }
    const QString& PanelReturnMode() const { return panelReturnMode_; }
    const QString& CurrentKey() const { return currentKey_; }
    bool KeyRenamed() const { return keyRenamed_; }
    bool QueryReset() const { return queryReset_; }
    const QString& PrintKind() const { return printKind_; }
    const QString& QuerySql() const { return querySql_; }
    const std::vector<int>& QueryColumnWidths() const { return queryColumnWidths_; }
    int chosenQueryField() const { return queryField_; }
    int chosenPrintOption() const { return printOption_; }
    int chosenReport() const { return report_; }
    // The kind of the chosen print option: the record on screen, every row, a range.
    enum class RangeKind { Single, All, Range };
    RangeKind chosenRangeKind() const;
    bool firstActivationDone() const { return !firstActivation_; }

    // ---- the template's operations (toolbar, keys and panel buttons call these)
    void ShowFirstRecordOnce();
    void EnterAddMode();
    void EnterEditMode();
    void EnterQueryMode();
    void EnterPrintMode();
    // The save and delete entries of the toolbar, F8 and F3; an instance may override
    // them (and call these to go on).
    virtual void SaveRecord();
    virtual void DeleteRecord(const QString& key);
    // Saves a copy of the record on screen under CopyNewNumber / CopyNewDate (the copy
    // dialog has set them): prepareSave and the checks, no question and no guard (the
    // record on screen stays as it is), the write with SaveRequest::copying (the default
    // writes the boxes under the new key; writeDetailLines copies the lines), "資料複製完畢!"
    // (title "資料更新"), then SelectNewestKey and the copy shown in the edit mode.
    void SaveCopy();
    // Opens the query panel on one condition and text (a quick search from the record
    // panel): the return place recorded, the option chosen, the text set, the query run
    // without the reset.
    void QuickSearch(int field, const QString& text);
    void ReloadRecord();            // the `reload` button: asks, then shows the stored record
    void MoveFirstRecord();
    void MovePreviousRecord();
    void MoveNextRecord();
    void MoveLastRecord();
    void ShowRecordByKey(const QString& key);
    void SetFormMode(const QString& mode);
    void DispatchToolbarButton(const QString& key);
    int ShowRecord(const QString& key);   // DataStatus
    int SelectNewestKey();                // DataStatus
    int MoveRecord(const QString& direction); // "第一筆", "上一筆", "下一筆", "最末筆"; DataStatus
    QString MakeNextKey();
    void UnlockKeyForRename();

    // Query and print panels.
    void ReturnFromPanel();
    void ShowQueryConditions();
    void CancelQueryCondition();
    void ConfirmQueryCondition();
    void ChooseQueryField(int index);
    void ViewSelectedRow();
    void OpenGridRow();
    void RunQuery();
    void ChoosePrintRange(int index);
    // Chooses report option i of sopt選擇報表 as a click on it does (also while the print
    // panel is not shown); an index out of range changes nothing.
    void ChooseReport(int index);
    void StartPrint(const QString& kind);  // "列印" or "預覽列印"

    // ---- controls (also found by their object names)
    QToolBar* toolbar() const { return toolbar_; }
    QAction* button(const QString& key) const;   // a Toolbar1 entry by its key
    QLabel* statusPanel(int n) const;            // StatusBar1 panel n, from 1
    QWidget* recordPanel() const { return recordPanel_; }
    QWidget* queryPanel() const { return queryPanel_; }
    QWidget* printPanel() const { return printPanel_; }
    grid::ListGrid* resultList() const { return list_; }
    QFrame* conditionFrame() const { return conditionFrame_; }
    bool conditionFrameInFront() const;
    QRadioButton* queryOption(int i) const;
    QLabel* queryLabel() const { return queryLabel_; }
    QLineEdit* queryBox() const { return queryBox_; }
    QLineEdit* queryBox(int i) const;            // txt查詢內容(i), 0-3
    QLabel* queryLabel(int i) const;             // lbl查詢名稱(i)
    QComboBox* queryDropDown() const { return queryDrop_; }
    QString queryText(int i) const;              // box i trimmed (box 0: the drop-down's text where it stands)
    QRadioButton* printOption(int i) const;
    QRadioButton* reportOption(int i) const;     // sopt選擇報表(i)
    QGroupBox* printRangeGroup() const { return printGroup_; }
    QLabel* singleKeyLabel() const { return singleLabel_; }
    QLineEdit* rangeBox(int i) const;            // 0-1, and 2-3 of the second range row
    QLineEdit* keyBox() const { return keyBox_; }
    QWidget* box(const QString& column) const;
    QString boxText(const QString& column) const;
    const std::vector<RecordField>& fields() const { return fields_; }

    // The seven record buttons: reload, del, save, first, previous, next, last.
    static const QStringList& recordButtons();

protected:
    // ---- building the record panel (in the instance's constructor)

    // A caption label and a text box on the record panel (geometry in twips); the box is
    // limited to limitBytes Big5 bytes of typing and becomes a record field. The field of
    // the description's key column is the key box (typed letters upper case).
    QLineEdit* addTextField(const QString& column, const QString& boxName, const QString& caption,
                            int limitBytes, QRect captionTwips, QRect boxTwips);
    QLabel* addCaption(const QString& name, const QString& caption, QRect twips);
    void addField(RecordField f);
    RecordField* field(const QString& column);
    // A button of Toolbar1 of the instance's own (hook 17), placed after the entry `after`;
    // its click goes to toolbarCommand(key) through the template's dispatch.
    QAction* addToolbarButton(const QString& key, const QString& caption, const QString& toolTip,
                              const QString& after);

    // ---- hooks

    // A guard of both the save and the delete (payments, outsourcing orders): throws a
    // Refusal (its own title and icon, "警告" and the exclamation) to refuse. Run before
    // any question on a connection of its own, and again inside the operation's transaction,
    // where a refusal rolls everything back. Default: none.
    virtual void guardChange(db::Connection& conn, const GuardCheck& g);
    // Before the checks of a save (end the grid's edit, totals, pad dates …).
    virtual void prepareSave() {}
    // 6: further checks before a save; show the message (title "錯誤") and return false.
    virtual bool checkRecord() { return true; }
    // 7: values put into boxes after the form was cleared for a new record.
    virtual void setAddDefaults() {}
    // 8: the key proposed for a new record; default MakeNextKey over table and key, empty
    // with a document numbering.
    virtual QString proposeKey();
    // The document number of a new record, drawn inside the save's transaction on its
    // connection (NextDocumentNumber …); a number drawn for a save that did not commit is
    // drawn again (DrawnNumber). Throw a Refusal under the numbering's error title when it
    // fails: the save stops, rolled back, and the box is shown then. An empty number stops
    // the save without a box. Show no box here: the transaction is open.
    virtual QString drawNumber(db::Connection& conn);
    // Where the focus goes in a new record; default the key box, text selected.
    virtual void focusNewRecord();
    // The box focused (text selected) after a display; default the box of focusColumn.
    // A window whose shown record may be locked points at what can still be changed.
    virtual QWidget* displayFocus() { return box(spec_.focusColumn); }
    // Before a record is read for display, after the form was cleared (fill lists …).
    virtual void prepareDisplay() {}
    // Fills the boxes from the row read; false makes the display fail (status 9).
    virtual bool showRow(const db::Connection& conn, const db::Row& row);
    // Wherever the key box is locked grey (each display, a list edge): default the key box.
    virtual void lockKeyFields();
    // 9: statements that carry a changed key into dependent tables; run in the save's
    // transaction on every edit save, before the row is written.
    virtual void carryKey(db::Connection& conn, const QString& oldKey, const QString& newKey);
    // The write of the record in the save's transaction; default: by the description's edit
    // write over the saved fields, then writeDetailLines.
    virtual void writeRecord(db::Connection& conn, const SaveRequest& s);
    // 16: the document's lines, in the same transaction, after the header.
    virtual void writeDetailLines(db::Connection& conn, const SaveRequest& s);
    // After a committed save, before its message (remember what was stored).
    virtual void recordSaved(const SaveRequest&) {}
    // After the saved message of an add or edit save (not a copy): the window's own
    // follow-up (a print question, its own key list); true when it took the place of the
    // template's (the next add mode, or the first record after a rename). Default: false.
    virtual bool saveFollowUp(const SaveRequest&) { return false; }
    // The first activation: before the first mode is entered and after it.
    virtual void beforeFirstMode() {}
    virtual void afterFirstMode() {}
    // The edit mode found no record (the table is empty): after the fields were locked,
    // before the message (empty the grid …).
    virtual void noRecord() {}
    // Browsing over a key list of the instance's own (a filtered list): the keys in
    // browsing order, read afresh on every move. nullopt: the neighbour query of keyOrder.
    virtual std::optional<QStringList> browseKeys(db::Connection&) { return std::nullopt; }
    // 10: a check that refuses the delete throws Refusal; dependents go with the record.
    virtual void checkDelete(db::Connection& conn, const QString& key);
    virtual void deleteDependents(db::Connection& conn, const QString& key);
    // What is shown after a delete; default EnterEditMode.
    virtual void afterDelete() { EnterEditMode(); }
    // After a record is shown, on entering the add mode and on returning to a record mode.
    virtual void NotifyRecordShown(const QString& mode);
    // Query panel: after the conditions were reset or restored, before the query runs.
    virtual void queryPanelOpening() {}
    // The chosen field's label, box limit and box; default from the description's query fields.
    virtual void SetQueryLabels(int index);
    // Sets QuerySql, its parameters and QueryColumnWidths; default from the description.
    virtual void BuildQuerySql();
    // Print panel: after the key label and the range boxes were filled on entry.
    virtual void printPanelOpening() {}
    // The number of rows the roster will print for the range globals; default: the rows
    // of the roster's own row query (RosterLayout::rowQuery), else the key range of the table.
    virtual int countPrintRows(db::Connection& conn);
    // 15: the roster layout, created for one print.
    virtual std::unique_ptr<report::Layout> makeRoster();
    // The whole print (the roster course by default; documents print their own way).
    virtual void PrintRecords();
    // After a document reached the printer: printed at once, through the printer dialog,
    // or from the preview by the user. Default: nothing.
    virtual void documentPrinted() {}
    // 17: a toolbar button of the instance's own.
    virtual void toolbarCommand(const QString&) {}
    // A key before the template's key map; return true when the instance took it.
    virtual bool handleKey(ui::KeyDown&) { return false; }

    // ---- for the hooks
    // PrintCodeFrom / PrintCodeTo / PrintRangeKind by the chosen print option (the
    // template's print does this first; an instance's own PrintRecords may too).
    void setPrintRange();
    // Shows or prints a laid-out document by PrintKind: 預覽列印 the modal preview, else
    // the printer dialog, or the print sink at once with printWithoutDialog. True when it
    // was printed (documentPrinted has run); a failure is shown titled "印表錯誤".
    bool outputDocument(const report::Document& doc);
    // Every untagged field of the record panel unlocked, and the kept fields too.
    void unlockRecordFields();
    // The key box (or any field) locked in the window's lock colour.
    void lockField(QWidget* field) const;
    void setQuery(const QString& sql, const db::Params& params, std::vector<int> widths);
    const db::Params& queryParams() const { return queryParams_; }
    void setCurrentKey(const QString& key) { currentKey_ = key; }
    void setRecordButtonsEnabled(bool on);
    void setButtonEnabled(const QString& key, bool on);
    bool buttonEnabled(const QString& key) const;
    QString message(const QString& kind) const; // "display", "duplicate", "rename", "allKeys" texts
    // Shows "依" + caption + "顯示資料發生錯誤!" after LockAllFields; save stays disabled.
    void reportDisplayFailure();
    // Repaint before a wait, user input held back.
    static void catchUp();
    QString keyOrderSql() const;
    QString newestOrderSql() const;
    // The number a save in the add mode is drawing (document numbering).
    DrawnNumber& drawnNumber() { return drawn_; }

    // ---- window events
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    bool event(QEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void buildToolbar();
    void buildStatusBar();
    void buildQueryPanel();
    void buildPrintPanel();
    void InitRecordForm();
    void HandleHotKey(ui::KeyDown& k);
    void handleKeyPress(ui::KeyChar& k);
    void rememberReturnPlace();
    void closeByProgram();
    void showMovedRecord();
    void moveAndShow(const QString& direction, const QString& edgeMessage);
    void setStatusBevels(bool query);
    void applyListColours();
    void colourQueryOptions();
    void colourReportOptions();
    void enterFirstMode();
    void showQueryBoxes(int index);
    void rememberQueryEntries();
    void restoreQueryEntries();
    void finishSave(const SaveRequest& s);
    bool prepareAndCheck();
    bool runGuard(GuardCheck::Operation op, bool adding);
    void showRefusal(const QString& text, const QString& title, unsigned icon, const QString& detail = QString());
    QLineEdit* makeQueryBox(int i, QWidget* parent);
    int moveByNeighbour(db::Connection& conn, const QString& direction);
    int moveInList(const QStringList& keys, const QString& direction);

    RecordFormSpec spec_;
    std::vector<RecordField> fields_;
    QLineEdit* keyBox_ = nullptr;

    // State.
    QString formMode_;
    QString panelReturnMode_;
    QPointer<QWidget> returnControl_;
    QString currentKey_;
    bool keyRenamed_ = false;
    bool queryReset_ = true;
    bool firstActivation_ = true;
    bool initialised_ = false;
    bool closingByProgram_ = false;
    QString printKind_;
    QString querySql_;
    std::pair<QString, db::Params> queryCount_; // a cheaper count of what querySql_ lists, when known
    db::Params queryParams_;
    std::vector<int> queryColumnWidths_;
    int queryField_ = 0;
    QString remembered_[4];          // the condition boxes' texts at the last run
    int rememberedRow_ = 1;
    int printOption_ = 1;
    int report_ = 0;
    DrawnNumber drawn_;
    bool recordShown_ = false;       // a record of the table is on screen (edit mode)
    QVariantList shownOrder_;        // keyOrder values of the record last shown
    QString shownOrderKey_;          // … and its key

    // Controls.
    QToolBar* toolbar_ = nullptr;
    QActionGroup* modeGroup_ = nullptr;
    std::vector<QAction*> actions_;
    std::vector<QLabel*> panels_;
    QWidget* recordPanel_ = nullptr;
    QWidget* queryPanel_ = nullptr;
    QWidget* printPanel_ = nullptr;
    QPushButton* conditionsButton_ = nullptr;
    QPushButton* viewButton_ = nullptr;
    QPushButton* queryBackButton_ = nullptr;
    grid::ListGrid* list_ = nullptr;
    QFrame* conditionFrame_ = nullptr;
    std::vector<QRadioButton*> queryOptions_;
    QLabel* queryLabel_ = nullptr;
    QLineEdit* queryBox_ = nullptr;
    QLabel* queryLabels_[4] = {nullptr, nullptr, nullptr, nullptr};
    QLineEdit* queryBoxes_[4] = {nullptr, nullptr, nullptr, nullptr};
    QComboBox* queryDrop_ = nullptr;
    std::vector<QRadioButton*> printOptions_;
    std::vector<QRadioButton*> reportOptions_;
    QGroupBox* printGroup_ = nullptr;
    QLabel* singleLabel_ = nullptr;
    QLineEdit* rangeBoxes_[4] = {nullptr, nullptr, nullptr, nullptr};
    ui::KeyPreview* keys_ = nullptr;
};

} // namespace orvane
