#pragma once
// Paydesk's pay sheets and lists: the query of pay records, the employee list of the two
// employee combo boxes, the print request of the print panel and the pay sheet layout
// rpt員工薪資表, one page per employee of one pay month.
//
// No widgets here beyond the parent of a message box or the preview: the window hands over
// what its boxes hold and keeps what comes back (the query's statement, the list entries,
// the request of the last print).
#include "programs/paydesk/captions.h"

#include "platform/db/db.h"
#include "platform/report/layout.h"
#include "shared/core/printrequest.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

class QWidget;

namespace paydesk {

// ---------------------------------------------------------------- query

// The query panel's state: option 0 (發薪月份) reads the two month boxes, option 1 (員工名稱)
// the employee combo's text.
struct PayQueryInput {
    int option = 0;
    QString monthFrom; // txt查詢內容(0)
    QString monthTo;   // txt查詢內容(1)
    QString employee;  // cbo員工代號's text (an entry: code padded to 12, then the name)
};

// The result list's statement, its bound values and its six column widths in twips
// (薪資單號, 薪資月份, 員工, 轉帳帳號, 實發金額, H薪資單號; the two keys 0, not shown).
struct PayQuery {
    QString sql;
    db::Params params;
    std::vector<int> widths;
};

// Option 0: the months from the first box to the second, both included, newest month first
// and by code within a month. Option 1: the first 10 characters of the combo's text, trimmed,
// as the beginning of the code or of the name, newest key first; a typed "%" or "_" keeps its
// pattern meaning, an empty text lists every record.
PayQuery BuildQuerySql(const PayQueryInput& in);

// ---------------------------------------------------------------- employee list

// The entries of an employee combo box: the blank entry first, then one per employee by
// code, the code padded with blanks to 12 characters followed by the name. firstCode and
// lastCode are the range the print panel proposes (empty when there are no employees).
struct EmployeeList {
    QStringList entries;
    QString firstCode;
    QString lastCode;
};

// The entry text of one employee.
QString EmployeeEntry(const QString& code, const QString& name);
// Reads every 員工資料 row on conn; throws db::Error (the window shows it titled
// "取得所有員工代號資料錯誤").
EmployeeList ReadEmployeeList(const db::Connection& conn);

// ---------------------------------------------------------------- print request

// The options of the print panel's sopt條件設定.
enum PrintOption { PrintSingle = 0, PrintAll = 1, PrintRangeOption = 2 };

// What the print panel holds when a print button is pressed.
struct PaySheetPanel {
    QString month;     // txt薪資月份列印, as typed
    int option = PrintSingle;
    QString entry;     // cbo員工代號列印's text: code, blanks, name
    QString rangeFrom; // txt列印範圍(0)
    QString rangeTo;   // txt列印範圍(1)
    QString kind;      // "列印" (printer dialog first) or "預覽列印" (modal preview)
};

// The values of one print: the pay month as typed (trimmed) and the print range: the whole
// entry (one employee), every employee, or the first and last code of a range.
struct PaySheetRequest {
    QString month;
    orvane::PrintRequest codes;
};

// The request of the panel's values (no check).
PaySheetRequest PaySheetRequestOf(const PaySheetPanel& panel);

// The rows of 員工薪資表 a request prints: the month equal, narrowed by the range; the count
// and the layout both read this one condition. `order` is empty for one employee.
struct PaySheetSelection {
    QString where;
    db::Params params;
    QString order;
    // "select * from 員工薪資表 where … [order by …]".
    QString rowsSql() const;
};
PaySheetSelection PaySheetCondition(const PaySheetRequest& request);
int CountPaySheets(const db::Connection& conn, const PaySheetRequest& request);

enum class PaySheetOutcome {
    MonthRefused, // "「薪資月份」日期輸入錯誤!" shown; the window puts the focus into the month box
    NoRows,       // "查無任何資料!" shown
    Failed,       // the error shown titled "印表錯誤"
    NotPrinted,   // the preview closed or the printer dialog cancelled
    Printed,
};

struct PaySheetPrint {
    PaySheetOutcome outcome = PaySheetOutcome::Failed;
    PaySheetRequest request; // set unless the month was refused
    QString companyName;     // the company card's name, trimmed, once rows were found
};

// Shows or prints a laid-out document; true when it was printed. The window passes its
// RecordForm::outputDocument; without one the document goes to the preview (kind
// "預覽列印") or the printer dialog, parented to `parent`.
using DocumentOutput = std::function<bool(const report::Document&)>;

// The print buttons: checks the month (CheckPayMonth), counts the request's rows, reads the
// company card, lays the sheets out with `captions` and hands them to `output`. Message
// boxes are parented by the template's message layer; `parent` owns the preview.
PaySheetPrint PrintPaySheets(const PaySheetPanel& panel, const CustomItemCaptions& captions, QWidget* parent,
                             const DocumentOutput& output = {});

// ---------------------------------------------------------------- layout

// The pay sheet: a group per employee (header 1755 twips), the record's detail (7335), a new
// page after each employee; Letter portrait, margins top 500, bottom 300, left 200,
// right 100. Its rows are read on its own connection when it is initialised, by the
// request's condition. The custom lines are named by `captions` as the window holds them:
// a blank caption hides its caption and amount, else the caption prints followed by ":".
class rpt員工薪資表 : public report::Layout {
public:
    rpt員工薪資表(PaySheetRequest request, CustomItemCaptions captions);

    report::Control& txt印表日期;

protected:
    void ActiveReport_Initialize() override;
    void PageHeader_Format() override;
    void Detail_Format() override;

private:
    PaySheetRequest request_;
    CustomItemCaptions captions_;
};

} // namespace paydesk
