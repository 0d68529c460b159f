#pragma once
// ReportWindow: the template of the report centre's windows. A report describes its
// criteria as data (ReportDescription: date rows, code rows, further ranges, option
// groups, drop-downs, check boxes) and supplies its selection and its layouts; the
// template builds the controls, loads the code lists at the first activation, fills the
// defaults, resolves codes (list, then lookup window), checks the dates, fills the print
// request from the boxes, counts the selection, reads the company card and shows the layout
// in the preview or prints it. The criteria's fields and the hooks are declared below, each
// with its default; docs/ARCHITECTURE.md, section 11.9 "ReportWindow and the list layouts",
// gives the outline.
//
//     class frm儲位明細表 : public ReportWindow {
//     public:
//         frm儲位明細表() : ReportWindow(description()) {}
//     protected:
//         Selection selection() const override;                  // from printRequest()
//         std::unique_ptr<report::Layout> makeLayout(int) override;
//     };
//     ORVANE_MENU_WINDOW(frm儲位明細表);
//
// Every code box resolves a typed code the same way at the run: a code or name of the list
// becomes its code, any other text stays the bound as typed (trimmed) with an empty label,
// so a narrowed request never widens.
#include "mainpanel/reports/listlayout.h"
#include "shared/core/printrequest.h"
#include "shared/core/records/finders.h"
#include "platform/ui/msgbox.h"

#include <QMainWindow>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

class QAbstractButton;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QStatusBar;
class QToolBar;

namespace db {
class Connection;
}
namespace report {
class Layout;
}
namespace ui {
class KeyPreview;
struct KeyDown;
struct KeyChar;
}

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

// ---------------------------------------------------------------- the window

class ReportWindow : public QMainWindow {
public:
    explicit ReportWindow(ReportDescription d, QWidget* parent = nullptr);
    ~ReportWindow() override;

    const ReportDescription& description() const { return d_; }

    // Controls by their given names.
    QToolBar* Toolbar1 = nullptr;
    QStatusBar* StatusBar1 = nullptr;
    QFrame* container = nullptr;
    QFrame* Frame1 = nullptr;
    QPushButton* ssc列印 = nullptr;
    QPushButton* ssc預覽列印 = nullptr;
    QPushButton* ssc回前畫面_列印 = nullptr;
    QLineEdit* box(const QString& name) const;       // a date, code or range box
    QLabel* nameLabel(const QString& name) const;    // "lbl客戶簡稱(0)"
    QAbstractButton* option(const QString& name) const;
    QComboBox* dropDown(const QString& name) const;
    QCheckBox* checkBox(const QString& name) const;
    // The chosen button of an option group, and its value (its text in values, else its
    // caption).
    int chosen(const QString& group) const;
    QString optionValue(const QString& group) const;

    // "列印" or "預覽列印", set by the button that starts a run.
    QString PrintKind;
    bool FirstActivation = true;
    // The request of the last run, from the boxes; the window hands it to the selection
    // and the layout it makes.
    const orvane::PrintRequest& printRequest() const { return request_; }

    // The run's steps, as the buttons call them; public for the tests and the bench.
    void StartPrint(const QString& kind);
    void RunReport();
    // What the run's document is called (the name a saved PDF is offered under) unless its
    // layout names itself: the window's caption and the first range the boxes give, as typed
    // ("儲位明細表 1150301～1150331"; an open end blank, one value once).
    QString documentTitle() const;
    // Reads one master into its list. DataStatus: Done rows loaded, NothingToDo the table
    // is empty, Failed an error was shown.
    int LoadCodeList(CodeList list);
    const orvane::FieldRows& codeList(CodeList list) const;
    // Enter in code box `element` of code row `row`.
    void ResolveCode(int row, int element);

protected:
    void showEvent(QShowEvent* e) override;

    // Hooks.
    // The rows of the report, built from printRequest() as the run has just filled it.
    virtual Selection selection() const = 0;
    // A fresh layout; choice is the chosen button of the Layout option group (0 without).
    virtual std::unique_ptr<report::Layout> makeLayout(int choice) = 0;
    // The first activation's step before the code lists are read.
    virtual void firstActivationStep() {}
    // Checks of the print check beyond the dates; false stops the run (it says why).
    virtual bool checkCriteria() { return true; }
    // After the template has filled the request, before the count: further request values
    // (editRequest()).
    virtual void setRequest() {}
    orvane::PrintRequest& editRequest() { return request_; }
    // Before the count, on the run's one connection (in its transaction with workTables):
    // work tables, settings read per print.
    virtual void prepareRun(db::Connection&) {}
    // Whether the run's transaction is committed (else it is rolled back) once the rows
    // are read.
    virtual bool commitRun() const { return false; }
    // From prepareRun: the run ends there. Its transaction is rolled back and its connection
    // closed; then afterwards runs (the box that says why).
    void stopRun(std::function<void()> afterwards = {});
    // The rows handed to a layout that takes an array (取得欲列印陣列資料), on the run's
    // connection; the default reads nothing (a ReportListLayout reads its selection).
    virtual void handRows(report::Layout&, db::Connection&) {}
    // The company card the headings print, read on the run's connection once the count found
    // rows and handed to the layout (HandCompany); the default is RequireCompanyCard (no row
    // stops the run with its refusal).
    virtual orvane::CompanyCard readCompany(db::Connection& conn);
    // A button of the window that opens a modal window.
    QPushButton* addModalButton(const QString& name, const QString& caption, const QRect& twips,
                                std::function<void()> open);

    // The first date box of the description, where the focus goes after the activation.
    QLineEdit* firstBox() const;

private:
    struct CodeBoxes {
        std::vector<QLineEdit*> boxes;
        std::vector<QLabel*> labels;
    };
    struct Rows; // the criteria rows as they are laid out
    void build();
    // The criteria by kind, each row under the one before.
    void buildRanges(Rows& at);
    void buildDates(Rows& at);
    void buildCodes(Rows& at);
    void buildTexts(Rows& at);
    void buildDropDowns(Rows& at);
    void buildChecks(Rows& at);
    void buildOptions(Rows& at);
    // The frame sized to its rows, then the print buttons and the status bar below it.
    void buildButtons(const Rows& at);
    void keyDown(ui::KeyDown& k);
    void keyPress(ui::KeyChar& k);
    void chooseOption(int group, int index);
    bool rowCounts(const DateRow& r) const;
    void fillDefaults();
    bool checkDates();
    void resolveAtRun();
    void fillRequest();
    int layoutChoice() const;

    ReportDescription d_;
    orvane::PrintRequest request_;
    ui::KeyPreview* keys_ = nullptr;
    std::vector<CodeBoxes> codeBoxes_;
    std::vector<std::vector<QAbstractButton*>> optionButtons_;
    orvane::FieldRows lists_[5];
    bool stopped_ = false;
    std::function<void()> afterStop_;
    bool loaded_[5] = {};
};

} // namespace mainpanel::reports
