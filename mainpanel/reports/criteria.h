#pragma once
// What a report asks and which rows it reads: the criteria rows of its window as data (a
// ReportDescription, which ReportWindow builds its controls from and fills the print request
// from) and its Selection with the conditions added to it, which the window counts and the
// layout prints. Each field states its default here.
#include "shared/core/printrequest.h"
#include "platform/db/db.h"
#include "platform/ui/msgbox.h"

#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

namespace mainpanel::reports {

// ---------------------------------------------------------------- the description

enum class DateKind {
    Day,      // "YYYMMDD", 7 characters
    Month,    // "YYYMM", 5
    MonthDay, // "MMDD", 4
    DateTime, // "YYY/MM/DD-hh:nn", the time sheets' stamps
    Dashed,   // "YYY-MM-DD"
};
enum class DateCheck {
    Day,        // CheckRocDate
    MonthPlus01,// CheckRocDate of the month followed by "01"
    MonthDay,   // a real month and day (29 February included)
    None,
};
enum class DateDefault {
    MonthFirstLast, // the first and the last day of the current month
    CurrentMonth,   // the current month in both boxes
    TodayToNow,     // today "-00:00" to the current time
    Today,          // today in both boxes
    Year,           // the current ROC year
    None,
    WholeYear,      // the first and the last day of the current ROC year
    MonthDays,      // "MM01" to the month-day of the current month's last day
};

struct DateRow {
    QString from, to;        // box names; no to: a single box
    QString caption;         // "收件日期:"
    DateKind kind = DateKind::Day;
    int keyFilter = 1;       // FilterKey type of the boxes
    bool padOnLeave = true;  // PadRocDate when a box is left
    bool padAtPrint = true;  // and before the check
    DateCheck check = DateCheck::Day;
    bool emptyAllowed = true;
    QString message;         // "「收件日期」日期輸入錯誤!"
    DateDefault defaults = DateDefault::MonthFirstLast;
    QString openUpper = QStringLiteral("9999999"); // an empty upper box; "" keeps it empty
    // The request's fields the boxes fill; null: the window reads the box itself.
    QString orvane::PrintRequest::* requestFrom = &orvane::PrintRequest::dateFrom;
    QString orvane::PrintRequest::* requestTo = &orvane::PrintRequest::dateTo;
    int padTo = 0;           // PadRocDate's width for a kind without one (a Dashed box: 7)
    // A row that counts only while button chosenIndex of option group chosenBy is chosen:
    // only then is it checked and does it fill the request.
    QString chosenBy;
    int chosenIndex = -1;
};

// A range of day dates ("YYYMMDD") with the template's defaults: the boxes, their caption,
// the check's message and whether a box is padded when it is left.
DateRow DayRange(const QString& from, const QString& to, const QString& caption, const QString& message,
                 bool padOnLeave = true);

// The master a code box takes its codes from.
enum class CodeList {
    Customers,        // 客戶資料: code, short name and seven more columns
    CustomerNames,    // 客戶資料: code and short name
    CustomersBut0000, // the same without code "0000"
    Vendors,          // 廠商資料: code, short name
    Employees,        // 員工資料, leavers included: code, name
};

struct CodeRow {
    CodeList list = CodeList::Customers;
    QString box = QStringLiteral("txt客戶代號");    // array name, element i is "box(i)"
    QString label = QStringLiteral("lbl客戶簡稱");  // the names beside the boxes
    std::vector<int> elements{0, 1};               // two: a range (lower, upper); one: a single box
    QString caption = QStringLiteral("客　　戶:");
    bool defaultsFirstLast = true;                  // else both empty
    bool listRequired = true;                       // an empty list stops the activation with its message
    bool alwaysClearUnchosen = false;               // Enter without a choice clears even a named box
    bool upperCase = true;
    int maxLength = 10;
    QString openUpper = QStringLiteral("zzzzzzzzzz");
    QString orvane::PrintRequest::* requestFrom = &orvane::PrintRequest::codeFrom; // a single box fills only this one; null: none
    QString orvane::PrintRequest::* requestTo = &orvane::PrintRequest::codeTo;
    bool resolveAtRun = true;                       // false: the run takes the boxes as typed
};

// A further range of typed keys (job numbers …).
struct TextRange {
    QString from, to, caption;
    int maxLength = 9;
    bool upperCase = true;
    QString openUpper = QStringLiteral("zzzzzzzzz");
    QString orvane::PrintRequest::* requestFrom = &orvane::PrintRequest::numberFrom;
    QString orvane::PrintRequest::* requestTo = &orvane::PrintRequest::numberTo;
    QString defaultFrom, defaultTo; // the boxes at the first activation
};

// A free text box, trimmed into its field of the print request at the run, with a button
// that opens the lookup of a master and writes the chosen row's name into the box.
struct TextBox {
    QString name, caption;
    QString captionName;  // the caption label's name; empty: the next Label1(i)
    int maxLength = 10;
    bool upperCase = true;
    QString orvane::PrintRequest::* request = &orvane::PrintRequest::text; // null: none
    QString button;       // the lookup button's name; empty: none
    QString tip;          // its tool tip
    CodeList lookup = CodeList::Employees;
};

// What the chosen option of a group does at the run.
enum class OptionUse {
    Layout,       // chooses the layout (its index goes to makeLayout)
    Value,        // the report reads it through optionValue() or chosen()
};

struct OptionGroup {
    QString name;             // "Opt完工": the buttons are "name(i)"
    QString caption;          // "完工狀態:" before the buttons; empty: none
    QStringList options;      // the buttons' captions
    QStringList values;       // optionValue() texts; empty: the captions
    OptionUse use = OptionUse::Value;
    int initial = 0;
    bool coloured = false;    // the chosen caption blue &HFF0000, the others grey &H808080
    QString panel;            // a panel of its own ("SSPanel2") headed by heading
    QString heading;
    // Labels whose captions follow the choice: label name, one caption per option.
    std::vector<std::pair<QString, QStringList>> captionsPerOption;
    // Boxes the focus goes to when an option is clicked, one per option; empty: none.
    QStringList focusOnChoice;
    // The buttons stand as the captions of the date rows they choose (chosenBy), in place
    // of a row of their own.
    bool asRowCaptions = false;
};

// The layout choice of a window with several layouts: "sopt選擇報表" in its panel
// "SSPanel2" headed "選擇報表", the chosen caption blue, its index to makeLayout.
OptionGroup LayoutChoice(const QStringList& options);

struct DropDown {
    QString name, caption;
    QStringList items;
};

struct CheckRow {
    QString name, caption;
    bool initial = false;
};

struct ReportDescription {
    QString name;    // "frm未做十字線明細"
    QString caption; // "未做十字線明細"
    QString container = QStringLiteral("pic明細表");
    std::vector<DateRow> dates;
    std::vector<CodeRow> codes;
    std::vector<TextRange> ranges;
    std::vector<TextBox> texts;
    std::vector<OptionGroup> options;
    std::vector<DropDown> dropDowns;
    std::vector<CheckRow> checks;
    bool escOnKeyPress = false; // Esc also from the key-press handler
    bool workTables = false;    // the run's connection holds a transaction for prepareRun
    bool activation = true;     // false: the window fills its boxes at load, no first-activation step
    bool companyCard = true;    // the run reads the company card for its layout (no card row stops it)
    // The run's box when the selection is empty, and the title of its error box.
    QString emptyMessage = QStringLiteral("查無任何資料!");
    unsigned emptyStyle = ui::Exclamation;
    QString emptyTitle = QStringLiteral("訊息");
    QString errorTitle = QStringLiteral("印表錯誤");
    QString focusBox;           // where the activation puts the focus; empty: the first date box
    bool rangesFirst = false;   // the further ranges' rows above the dates (in tab order too)
    bool rangesAfterDates = false; // the further ranges' rows between the dates and the codes
};

// ---------------------------------------------------------------- the rows

// The rows of one report: from and where with the values bound to them, and the order the
// layout prints them in. The window's count and the layout's rows are the same selection.
struct Selection {
    QString columns = QStringLiteral("*");
    QString from;
    QString where; // empty: every row
    db::Params params;
    QString order;
    QString group; // a selection of totals: one row per group; the count counts the groups
    // What the count reads when cheaper than from and counting the same rows: a view's base
    // table, its left joins on unique keys left out, named as the view so that the conditions
    // read it. Empty: from.
    QString countFrom;

    QString countSql() const;
    QString rowsSql() const;
};

// Conditions of a selection, joined by "and", their values bound in order.
void AddCondition(Selection& s, const QString& condition, const db::Params& params = {});
// column >= from and column <= to; an open upper bound (the "9999999" of an empty date box,
// a run of nine or more "z" of an empty code box) sets no upper limit, so a code beyond
// "z" in binary order (a Chinese one) is still inside an open range.
void AddRange(Selection& s, const QString& column, const QString& from, const QString& to);
// column begins with prefix, as a range that the index serves (db::beginsWith): "%" and "_"
// are ordinary characters, and Null never begins with anything.
void AddPrefix(Selection& s, const QString& column, const QString& prefix);

} // namespace mainpanel::reports
