#pragma once
// ReportWindow: the template of the report centre's windows. A report describes its
// criteria as data (ReportDescription: date rows, code rows, further ranges, option
// groups, drop-downs, check boxes) and supplies its selection and its layouts; the
// template builds the controls, loads the code lists at the first activation, fills the
// defaults, resolves codes (list, then lookup window), checks the dates, fills the print
// request from the boxes, counts the selection, reads the company card and shows the layout
// in the preview or prints it. The criteria rows and the selection's conditions are in
// criteria.h, the hooks below, each with its default; docs/ARCHITECTURE.md, section 11.9
// "ReportWindow and the list layouts", gives the outline.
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
#include "mainpanel/reports/criteria.h"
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
