#pragma once
// RecordForm: the main window of the record programs. One table (or the header table of a
// document with its lines), three panels — record, query, print — one toolbar, and the
// modes 新增 / 修改 / 查詢 / 列印. An instance describes its data in a RecordFormSpec
// (recorddescription.h), puts its boxes on recordPanel() with addTextFields, addTextField or
// addField, and overrides the hooks where its behaviour differs; everything else is shared.
//
//     class frmBankbook : public orvane::RecordForm {
//     public:
//         frmBankbook() : RecordForm(bankSpec())
//         {
//             addTextFields({{"銀行代號", "txt銀行代號", "銀行代號:", 4, 1200}, …}, 840, 720);
//         }
//     protected:
//         std::unique_ptr<report::Layout> makeRoster() override { return std::make_unique<rpt銀行名冊資料表>(); }
//     };
//
// The hooks. The numbers are the ones RecordFormSpec's comments name; a hook is either a
// field of the description or a virtual function (declared under "hooks" below, each with
// when it runs). The template's own hooks are camelCase; the shared procedures that keep
// their established names (SaveRecord, DeleteRecord, NotifyRecordShown, SetQueryLabels,
// BuildQuerySql, PrintRecords) are overridable under those names.
//
//   #   what                      description (RecordFormSpec)        virtual
//   1   table and key             table, keyColumn, keyLimit          –
//   2   key caption               captions                            –
//   3   record fields             –                                   addTextFields, addTextField, addField
//   4   focus after display       focusColumn                         displayFocus
//   5   required fields           requiredColumns, requiredMessage    –
//   6   further checks            –                                   prepareSave, checkRecord
//   7   add-mode defaults         –                                   setAddDefaults, focusNewRecord
//   8   next key                  firstKey, documentNumbering         proposeKey, drawNumber
//   9   edit write                editWrite                           carryKey, writeRecord
//   10  delete                    –                                   checkDelete, deleteDependents, afterDelete
//   11  key order                 keyOrder, newestOrder               browseKeys
//   12  exit question             options.escAsks, closeBoxAsks       –
//   13  key rename                options.keyRename                   –
//   14  query                     queryFields … listOrder             queryPanelOpening, SetQueryLabels, BuildQuerySql
//   15  print                     printRanges … reports               printPanelOpening, reportChosen, countPrintRows,
//                                                                     makeRoster, PrintRecords, documentPrinted
//   16  detail lines              –                                   writeDetailLines
//   17  own commands              –                                   addToolbarButton, toolbarCommand
//   –   guards (save and delete)  –                                   guardChange
//   –   write conflict            –                                   imageColumns, imageParts
//   –   display                   –                                   prepareDisplay, displayReads, showRow, lockKeyFields,
//                                                                     NotifyRecordShown, noRecord
//   –   after a save              options.afterAdd, renameShowsSaved  recordSaved, saveFollowUp, saveStopped
//   –   first activation          options.openInAddMode               beforeFirstMode, afterFirstMode
//   –   keys                      –                                   handleKey
//   –   save and delete entries   –                                   SaveRecord, DeleteRecord
//
// The template's files, one concern each: recorddescription.h (the description, options and
// request types), recordform.cpp (building, window life, keys, toolbar), recordmodes.cpp
// (first activation, add and edit modes, display, moves), recordsave.cpp (save, delete,
// guards, document numbering, copy), querypanel.cpp, printpanel.cpp, fieldops (clearing
// and locking fields), printrange (the key range of a print), roster (the master-data
// roster layout).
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
//
// A shown record keeps the stored values of what the window writes (a StoredImage: the
// row's imageColumns, then the imageParts, its lines). An edit save and a delete read them
// again inside their transaction, the record's row held, and when another workstation
// changed them write nothing and ask (askSaveConflict, askDeleteConflict): 是 goes on over
// the change (checked again against what was stored then), 否 shows the stored record,
// 取消 leaves the window as it was. The window's own save keeps the image anew.
#include "recorddescription.h"

#include "platform/db/db.h"
#include "shared/core/printrequest.h"
#include "shared/core/records/conflict.h"
#include "shared/core/records/numbering.h"

#include <QMainWindow>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QStyle>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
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
    // The request of the last print, which makeRoster hands to the layout it makes.
    const PrintRequest& printRequest() const { return printRequest_; }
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
    // Saves a copy of the record on screen under the new number and date (the copy
    // dialog's answers): prepareSave and the checks, no question and no guard (the
    // record on screen stays as it is), the write with SaveRequest::copying (the default
    // writes the boxes under the new key; writeDetailLines copies the lines), "資料複製完畢!"
    // (title "資料更新"), then SelectNewestKey and the copy shown in the edit mode.
    void SaveCopy(const QString& number, const QString& date);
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
    // Widens the window body, its three panels and the query list by this many pixels, to the right: for a
    // control that needs more room at the suite's font than the window was drawn with.
    void widenBody(int pixels);
    // Makes the whole window, toolbar and status bar included, this many twips high, as a
    // drawing gives its client area: the body and its panels take what the bars leave.
    void fitWindowHeight(int twips);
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
    // The record panel's line edit of that object name (nullptr: none).
    QLineEdit* text(const char* name) const;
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
    // The rows of a field table one under the other: the first at top, each next one step
    // twips lower, every row an addTextField at the columns of `at`.
    void addTextFields(std::initializer_list<TextFieldRow> rows, int top, int step, FieldColumns at = {});
    QLabel* addCaption(const QString& name, const QString& caption, QRect twips);
    void addField(RecordField f);
    RecordField* field(const QString& column);
    // A button of Toolbar1 of the instance's own (hook 17) with the style's picture, placed
    // after the entry `after`; its click goes to toolbarCommand(key) through the template's dispatch.
    QAction* addToolbarButton(const QString& key, const QString& caption, const QString& toolTip,
                              const QString& after, QStyle::StandardPixmap icon);

    // ---- hooks

    // A guard of both the save and the delete (payments, outsourcing orders): throws a
    // Refusal (its own title and icon, "警告" and the exclamation) to refuse. Run before
    // any question on a connection of its own, and again inside the operation's transaction,
    // where a refusal rolls everything back. Default: none.
    virtual void guardChange(db::Connection& conn, const GuardCheck& g);
    // What an edit save or a delete compares with the record as it was shown: the columns
    // of the record's row (default the saved fields'; a window leaves out what it does not
    // write and what postings change on their own) …
    virtual QStringList imageColumns() const;
    // … and what the window writes beyond its row: its lines, columns the template does not
    // know; queries over the record's key, each with an order by. Read with the display,
    // in its round trip. Default: none.
    virtual StoredImage::Queries imageParts(const KeySql& /*key*/) { return {}; }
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
    // A window whose writes go with the commit may draw the number with them while
    // drawsLate() (LateDocumentNumber): the save then shows the number the server drew; one
    // that fails so runs once more with drawsLate() false, drawn first.
    virtual QString drawNumber(db::Connection& conn);
    bool drawsLate() const { return drawLate_; }
    // Where the focus goes in a new record; default the key box, text selected.
    virtual void focusNewRecord();
    // The box focused (text selected) after a display; default the box of focusColumn.
    // A window whose shown record may be locked points at what can still be changed.
    virtual QWidget* displayFocus() { return box(spec_.focusColumn); }
    // Before a record is read for display, after the form was cleared (fill lists …).
    virtual void prepareDisplay() {}
    // A display that showed nothing (no row, showRow false, an error), before ShowRecord
    // returns: a window that held back part of its clearing while the record was read
    // finishes it here.
    virtual void displayFailed() {}
    // Whether ShowRecord runs: the boxes change by the program, not by the user.
    bool showingRecord() const { return showingRecord_; }
    // The statements of a display over the record's key, sent in one round trip with the
    // image's parts (and, on a move, with the query that finds the record): the first gives
    // the row of the record (no rows: not found), every column of the table by default. A
    // window that shows more than the row (its lines, a joined name) reads it here too and
    // takes the further statements' rows in takeDisplayReads, before showRow.
    virtual StoredImage::Queries displayReads(const KeySql& key);
    virtual void takeDisplayReads(std::vector<db::Rows>& /*further*/) {}
    // Fills the boxes from the row read; false makes the display fail (status 9).
    virtual bool showRow(const db::Connection& conn, const db::Row& row);
    // Wherever the key box is locked grey (each display, a list edge): default the key box.
    virtual void lockKeyFields();
    // 9: statements that carry a changed key into dependent tables; run in the save's
    // transaction on an edit save that changed the key, before the row is written.
    virtual void carryKey(db::Connection& conn, const QString& oldKey, const QString& newKey);
    // The write of the record in the save's transaction; default: by the description's edit
    // write over the saved fields, then writeDetailLines.
    virtual void writeRecord(db::Connection& conn, const SaveRequest& s);
    // After a save that drew its number with the commit (drawsLate) and got no answer to the
    // commit, on a new connection: the number of the document as this save wrote it, or
    // empty when none is stored so. Default: empty (nothing drawn late).
    virtual QString drawnWithCommit(db::Connection& conn, const SaveRequest& s);
    // 16: the document's lines, in the same transaction, after the header: statements added
    // to the batch that holds the header's write, sent with it in one exchange. A hook that
    // reads first, or writes on its own, takes batch.connection() (the header is sent then).
    virtual void writeDetailLines(db::Batch& batch, const SaveRequest& s);
    // After a committed save, before its message (remember what was stored).
    virtual void recordSaved(const SaveRequest&) {}
    // After the saved message of an add or edit save (not a copy): the window's own
    // follow-up (a print question, its own key list); true when it took the place of the
    // template's (the next add mode, or the first record after a rename). Default: false.
    virtual bool saveFollowUp(const SaveRequest&) { return false; }
    // After a save of the add or edit mode that stored nothing (a guard, a check, the
    // question or the write stopped it), once its box is closed. Default: nothing.
    virtual void saveStopped(bool /*adding*/) {}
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
    // Print panel: the user clicked report option i (ChooseReport from code does not call it).
    virtual void reportChosen(int /*index*/) {}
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
    // The print request's key range by the chosen print option (the template's print does
    // this first; an instance's own PrintRecords may too). A window whose range boxes mean
    // something else (dates, a second range) fills the request from them itself.
    virtual void setPrintRange();
    void setPrintRequest(const PrintRequest& request) { printRequest_ = request; }
    // Shows or prints a laid-out document by PrintKind: 預覽列印 the modal preview, else
    // the printer dialog, or the print sink at once with printWithoutDialog. True when it
    // was printed (documentPrinted has run); a failure is shown titled "印表錯誤".
    bool outputDocument(const report::Document& doc);
    // Every untagged field of the record panel unlocked, and the kept fields too.
    void unlockRecordFields();
    // The key box (or any field) locked in the window's lock colour.
    void lockField(QWidget* field) const;
    // The typed characters of a box of the instance's own panels (not a record field):
    // a FilterKey type, UpperCaseKey …
    void setKeyFilter(QWidget* box, std::function<int(int)> filter);
    void setQuery(const QString& sql, const db::Params& params, std::vector<int> widths);
    // After setQuery, for a list whose rows cost far more to sort than their keys: the list
    // reads the keys of what sql lists, in its order, with the same values (keysSql; their
    // number is the count), then the rows a screen at a time as it scrolls (rowsSql, sql's
    // columns of the keys bound where its "%1" stands, as a list of "?"; the key column last).
    // The first screen's rows come with the keys: rowsSql with keysSql itself, limited to a
    // screen, where "%1" stands, and the same values.
    void setKeyedListing(const QString& keysSql, const QString& rowsSql);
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

    // ---- a window whose store opens its save's or delete's transaction itself (Jobdesk)
    // In that transaction, the record's row held from then to the commit: throws
    // WriteConflict when the record shown under key is no longer against, the image writeChecked hands the write
    // (nothing shown under key, or the record gone: nothing compared). Returns whether the
    // record's row was found; empty when nothing was read.
    std::optional<bool> checkShownRecord(db::Connection& conn, const QString& key, const StoredImage& against);
    // Commits the save's transaction after its writes, reading on the commit's round trip
    // the image as the save left it, which keepImage keeps.
    StoredImage commitSaved(db::Transaction& tx, const QString& key)
    {
        return StoredImage::readAtCommit(tx, imageQueries(key));
    }
    void keepImage(StoredImage image, const QString& key);
    // After a save whose commit went unanswered, on a new connection: whether it stored the
    // record under key (new: its row is there, the key having been free for the save; an
    // edit: the record differs from against, its row held from the check to the commit),
    // saved then the image to keep; nullopt when that cannot be told (an edit with nothing
    // to compare). Throws db::Error. And what the clerk is told of either end.
    std::optional<bool> storedDespiteLostCommit(db::Connection& conn, const QString& key, bool adding,
                                                const StoredImage& against, StoredImage* saved);
    static QString storedAfterLostCommit();
    static QString notStoredAfterLostCommit();
    // The image of the record on screen read anew, after a command of the window's own
    // wrote part of it (a stamp): that is no other workstation's change.
    void keepStoredImage();
    // Runs write (a save's or a delete's transaction) against the image shown and, when it
    // throws WriteConflict, asks under the window's title (writeOverConflicts): 是 runs it
    // again against what was stored at the conflict, 否 shows the stored record (as 還原
    // does), 取消 leaves the window as it is. True when write ran through.
    bool writeChecked(GuardCheck::Operation op, const std::function<void(const StoredImage& against)>& write);
    // The stored record shown again, the typing dropped (還原 after its question).
    void showStoredRecord();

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
    // What a display read in its one round trip: the record's row, the window's further
    // reads, the image's parts.
    struct DisplayRead {
        db::Rows row;
        std::vector<db::Rows> further, image;
    };
    // The statements of a display: those given first, then the display's reads of the key
    // and the image's parts (first and further count the given and the further reads).
    struct DisplayQueries {
        StoredImage::Queries queries;
        size_t first = 0, further = 0;
    };
    DisplayQueries displayQueries(const KeySql& key, const StoredImage::Queries& first = {});
    // The rows of those statements, in order, as a display takes them (the given ones' to *before).
    DisplayRead takeDisplay(const DisplayQueries& d, std::vector<db::Rows> read, std::vector<db::Rows>* before = nullptr);
    // The display's reads of the key, after the statements given first (whose rows go to
    // *before), all in one round trip.
    DisplayRead readDisplay(const db::Connection& conn, const KeySql& key, const StoredImage::Queries& first = {},
                            std::vector<db::Rows>* before = nullptr);
    // ShowRecord with the reads done already (read) or done here (null).
    int showRecordRead(const QString& key, DisplayRead* read);
    // MoveRecord that reads the record it reaches with the move (into *read) where it can.
    int moveReading(const QString& direction, std::optional<DisplayRead>* read);
    void showMovedRecord(std::optional<DisplayRead>* read = nullptr);
    void moveAndShow(const QString& direction, const QString& edgeMessage);
    void setStatusBevels(bool query);
    void applyListColours();
    void colourQueryOptions();
    void colourReportOptions();
    void enterFirstMode();
    void showQueryBoxes(int index);
    void rememberQueryEntries();
    void restoreQueryEntries();
    bool finishSave(const SaveRequest& s); // true: committed
    // Whether a save whose commit went unanswered was stored, with s.newKey, saved and
    // newest set as a committed save sets them; nullopt when that cannot be told (the
    // database cannot be asked either, an edit without the record's image).
    std::optional<bool> lostCommitStored(SaveRequest& s, const StoredImage& before, StoredImage& saved,
                                         std::optional<db::Rows>& newest);
    void removeRecord(const QString& key);
    StoredImage::Queries imageQueries(const QString& key);
    void chooseImageColumns(const db::Row& row);
    StoredImage readImage(const db::Connection& conn, const QString& key);
    void forgetImage();
    bool prepareAndCheck();
    bool runGuard(GuardCheck::Operation op, bool adding);
    void showRefusal(const QString& text, const QString& title, unsigned icon, const QString& detail = QString());
    QLineEdit* makeQueryBox(int i, QWidget* parent);
    int moveByNeighbour(db::Connection& conn, const QString& direction, std::optional<DisplayRead>* read = nullptr);
    int moveInList(const QStringList& keys, const QString& direction);
    // SelectNewestKey, then MoveFirstRecord, the two key reads in one exchange; or nothing
    // read when a rename save read them (and the first record's display) on its commit.
    struct FirstAfterNewest {
        db::Rows newest, first;
        DisplayRead display;
    };
    void showFirstAfterNewest(std::optional<FirstAfterNewest>* read = nullptr);
    // The newest and the first key's reads, with display the first record's display reads after them.
    StoredImage::Queries firstAfterNewestQueries(DisplayQueries* display = nullptr);
    // commitSaved, and on the same round trip what showFirstAfterNewest reads, into first.
    StoredImage commitSavedReadingFirst(db::Transaction& tx, const QString& key, std::optional<FirstAfterNewest>& first);
    QString newestKeySql() const;
    QString edgeKeySql(const QString& order) const;

    RecordFormSpec spec_;
    std::vector<RecordField> fields_;
    QLineEdit* keyBox_ = nullptr;

    // State.
    QString formMode_;
    QString panelReturnMode_;
    QPointer<QWidget> returnControl_;
    QString currentKey_;
    bool keyRenamed_ = false;
    bool showingRecord_ = false;
    // Why the last display failed, when the database said why: the suite's sentence and the
    // engine's text behind it (reportDisplayFailure).
    QString displayReason_, displayDetail_;
    bool queryReset_ = true;
    bool firstActivation_ = true;
    bool initialised_ = false;
    bool closingByProgram_ = false;
    QString printKind_;
    PrintRequest printRequest_;
    QString querySql_;
    std::pair<QString, db::Params> queryCount_; // a cheaper count of what querySql_ lists, when known
    QString queryKeysSql_, queryRowsSql_;      // the listing by keys (setKeyedListing), when set
    db::Params queryParams_;
    std::vector<int> queryColumnWidths_;
    int fitHeightTw_ = 0; // fitWindowHeight's, applied again when the window is first shown
    void applyWindowHeight();
    int queryField_ = 0;
    QString remembered_[4];          // the condition boxes' texts at the last run
    int rememberedRow_ = 1;
    int printOption_ = 1;
    int report_ = 0;
    DrawnNumber drawn_;
    bool drawLate_ = true;
    bool recordShown_ = false;       // a record of the table is on screen (edit mode)
    QVariantList shownOrder_;        // keyOrder values of the record last shown
    QString shownOrderKey_;          // … and its key
    StoredImage shownImage_;         // what the record last shown stored (write conflicts)
    QString imageKey_;               // … and its key (empty: nothing kept)
    QStringList imageColumns_;       // … and the row's columns it holds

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
    std::vector<std::pair<QWidget*, std::function<int(int)>>> ownFilters_;
};

} // namespace orvane
