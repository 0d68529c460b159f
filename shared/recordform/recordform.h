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
// Every data operation opens its own connection with ctx.ConnectionString and closes it;
// user input and keys are bound parameters. While the database works the hourglass shows
// and the user's keys and clicks are held back, so no second command starts halfway
// through the first. A save or a delete is one transaction, rolled back before any error
// box appears.
#include "platform/db/db.h"

#include <QMainWindow>
#include <QPointer>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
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
}
namespace ui {
class KeyPreview;
struct KeyDown;
struct KeyChar;
} // namespace ui

namespace orvane {

// The text of an error for its box: the engine's or the refusal's message, else what().
QString describeError(const std::exception& e);

// The four modes, as FormMode holds them.
inline const QString kModeAdd = QStringLiteral("新增");
inline const QString kModeEdit = QStringLiteral("修改");
inline const QString kModeQuery = QStringLiteral("查詢");
inline const QString kModePrint = QStringLiteral("列印");

// A check, a reference check or a write that refuses: its message becomes the text of
// the operation's error box (title "儲存錯誤", "更新錯誤" or "刪除錯誤").
class Refusal : public std::runtime_error {
public:
    explicit Refusal(const QString& message) : std::runtime_error(message.toStdString()), message_(message) {}
    QString message() const { return message_; }

private:
    QString message_;
};

// What differs between the windows in how they behave (the options of the instance table).
struct RecordFormOptions {
    bool escAsks = true;             // Esc asks "確定離開系統嗎？"; else Esc closes at once
    bool closeBoxAsks = true;        // the close box (Alt+F4) asks it too
    bool keyRename = true;           // a mouse press on the locked key box offers a rename
    bool f4Print = true;             // F4 opens the print panel
    bool f1ReleasesEdit = false;     // F1 shows `edit` released before the add mode
    bool hotKeysRecordReturn = false; // F2 / F4 record the place 回前畫面 returns to, as the toolbar does
};

// The key's name inside the template's messages; an instance may name it differently per
// message. all(c) uses one caption for the four.
struct KeyCaptions {
    QString display;   // "依" + display + "顯示資料發生錯誤!"
    QString allKeys;   // title "取得所有" + allKeys + "錯誤"
    QString rename;    // "確定修改" + rename + "?"
    QString duplicate; // duplicate + "重複!"
    static KeyCaptions all(const QString& caption) { return {caption, caption, caption, caption}; }
};

// One option of the query panel (sopt查詢條件(i)).
struct QueryField {
    enum Match { BeginsWith, Contains };
    QString option;  // the option's text
    QString label;   // caption of lbl查詢名稱(0) while it is chosen
    int limit = 0;   // Big5 bytes of txt查詢內容(0)
    QString column;  // the column the condition matches (fixed in code)
    Match match = BeginsWith;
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
    QString keyOrder;              // hook 11: ORDER BY of browsing (empty: the key ascending)
    QString newestOrder;           // ORDER BY that puts the newest first (empty: the key descending)
    QString focusColumn;           // hook 4: the box focused after a display
    std::vector<QueryField> queryFields; // query panel
    std::vector<ListColumn> listColumns;
    QString listOrder;             // ORDER BY of the result list (empty: the key)
    int rangeLimit = -1;           // Big5 bytes of each range box (-1: keyLimit)
    int printOption = 1;           // the print option chosen when the window opens (列印全部)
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
};

// What a save is about, for the write hooks.
struct SaveRequest {
    bool adding = false;     // 新增; else 修改
    QString oldKey;          // 修改: CurrentKey trimmed (the key the record was shown with)
    QString newKey;          // the key box, trimmed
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
    bool firstActivationDone() const { return !firstActivation_; }

    // ---- the template's operations (toolbar, keys and panel buttons call these)
    void ShowFirstRecordOnce();
    void EnterAddMode();
    void EnterEditMode();
    void EnterQueryMode();
    void EnterPrintMode();
    void SaveRecord();
    void DeleteRecord(const QString& key);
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
    QRadioButton* printOption(int i) const;
    QLabel* singleKeyLabel() const { return singleLabel_; }
    QLineEdit* rangeBox(int i) const;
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

    // 6: further checks before a save; show the message (title "錯誤") and return false.
    virtual bool checkRecord() { return true; }
    // 7: values put into boxes after the form was cleared for a new record.
    virtual void setAddDefaults() {}
    // 8: the key proposed for a new record; default MakeNextKey over table and key.
    virtual QString proposeKey() { return MakeNextKey(); }
    // Where the focus goes in a new record; default the key box, text selected.
    virtual void focusNewRecord();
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
    // After a committed save, before its message.
    virtual void recordSaved(const SaveRequest&) {}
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
    // The number of rows the roster will print for the range globals.
    virtual int countPrintRows(db::Connection& conn);
    // 15: the roster layout, created for one print.
    virtual std::unique_ptr<report::Layout> makeRoster();
    // The whole print (the roster course by default; documents print their own way).
    virtual void PrintRecords();
    // 17: a toolbar button of the instance's own.
    virtual void toolbarCommand(const QString&) {}
    // A key before the template's key map; return true when the instance took it.
    virtual bool handleKey(ui::KeyDown&) { return false; }

    // ---- for the hooks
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
    db::Params queryParams_;
    std::vector<int> queryColumnWidths_;
    int queryField_ = 0;
    QString rememberedCondition_;
    int rememberedRow_ = 1;
    int printOption_ = 1;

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
    std::vector<QRadioButton*> printOptions_;
    QLabel* singleLabel_ = nullptr;
    QLineEdit* rangeBoxes_[2] = {nullptr, nullptr};
    ui::KeyPreview* keys_ = nullptr;
};

} // namespace orvane
