#pragma once
// What a RecordForm instance describes about itself: its data (RecordFormSpec with its
// fields, query conditions, list columns and print ranges), how it behaves
// (RecordFormOptions), the four modes, and what the template hands its hooks (SaveRequest,
// GuardCheck) or takes back from them (Refusal, with SaveRequest and the error texts in
// shared/core/records/saving.h, where the stores see them). recordform.h holds the window itself.
#include "shared/core/records/saving.h"
#include "shared/widgets/errorbox.h"

#include <QSize>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QtGlobal>
#include <functional>
#include <stdexcept>
#include <vector>

class QWidget;

namespace orvane {

// The four modes, as FormMode holds them.
inline const QString kModeAdd = QStringLiteral("新增");
inline const QString kModeEdit = QStringLiteral("修改");
inline const QString kModeQuery = QStringLiteral("查詢");
inline const QString kModePrint = QStringLiteral("列印");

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
    // The conditions are reset at the first entry into the query panel only; the add and
    // edit modes leave them, so every later entry shows the last query's criteria.
    bool queryResetsOnce = false;
    // A click on a condition option puts the focus into its search box.
    bool queryChoiceFocusesBox = false;

    // ---- print panel
    bool printRangeGroup = true;     // the option group 條件設定 with 列印單筆/全部/範圍 and its boxes
    // The range options lock and unlock the range boxes and grey the key label; off: they
    // only mark the choice (the last one still focuses the first box) and the boxes stay open.
    bool rangeOptionsLock = true;
    // Entering the panel leaves the upper range box empty (an open end) instead of filling it
    // with "z" up to the key's length, so the panel and the printed heading show the range as
    // the clerk gave it.
    bool openUpperBlank = false;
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

// The description of a master-data window over one table with a typed key: its title and
// table, the key column and its length in Big5 bytes (the column names the key in every
// message), the boxes that may not be blank with the message naming them in their order
// ("「銀行代號」、「銀行名稱」欄位不可為空白!"), and the box focused after a display; a
// client area of 11100 × 6600 twips. The rest is the window's to set.
RecordFormSpec MasterSpec(const QString& title, const QString& table, const QString& keyColumn, int keyLimit,
                          const QStringList& required, const QString& focusColumn);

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

    // A box bound to its column with the defaults above; saved off: shown, not written.
    static RecordField of(const QString& column, QWidget* box, bool saved = true)
    {
        RecordField f;
        f.column = column;
        f.box = box;
        f.saved = saved;
        return f;
    }
};

// One row of a field table of the record panel: a caption and a text box beside it.
struct TextFieldRow {
    const char* column;
    const char* box;      // the box's object name; its caption's is "lbl" + what follows "txt"
    const char* caption;
    int limit;            // Big5 bytes of typing
    int width;            // the box's width in twips
};

// Where the rows of a field table stand, in twips: the captions' left and width, the
// boxes' left, the height of both.
struct FieldColumns {
    int captionLeft = 1080;
    int captionWidth = 1320;
    int boxLeft = 2520;
    int height = 360;
};

// Which operation a guard is asked about, and where.
struct GuardCheck {
    enum Operation { Save, Delete } operation = Save;
    bool adding = false;         // a save in the add mode (a copy too)
    QString key;                 // CurrentKey trimmed
    bool inTransaction = false;  // false: before any question, on a connection of its own
};

} // namespace orvane
