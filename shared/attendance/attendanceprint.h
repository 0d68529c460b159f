#pragma once
// What the attendance layouts share: the one selection of a print request (the count of
// the print panel and every layout use it), the leave totals with eight hours carried into
// a day, and the two bases the lists are built on: the list per employee and the
// confirmation sheet per pay month.
#include "platform/db/db.h"
#include "platform/report/layout.h"
#include "shared/core/values/numbers.h"
#include "shared/reports/reportparts.h"
#include "shared/core/records/companycard.h"

#include <QRect>
#include <QString>
#include <vector>

namespace orvane::attendance {

// What an attendance print asks for, from the window's four criteria boxes.
struct AttendanceRequest {
    QString month;     // 發薪月份 contains it
    QString dateFrom;  // the date from dateFrom to dateTo
    QString dateTo;    // "9999999" when its box was empty
    QString employee;  // 員工代號 or 員工姓名 contains it
};

// The rows of a request: 發薪月份 contains month, the date lies from dateFrom to dateTo
// (text order, both included; an empty first date or a last date of nines or empty sets no
// bound), 員工代號 or 員工姓名 contains employee. An empty month or employee criterion sets
// no condition. With wildcards a typed "%" or "_" keeps its pattern meaning, else it is an
// ordinary character.
struct AttendanceSelection {
    QString table;
    QString where;      // "1 = 1" when nothing narrows
    db::Params params;

    QString countSql() const;
    // Every column of the rows, in that order (columns from code).
    QString rowsSql(const QStringList& order) const;
};
// How the month and employee criteria match: anywhere in the column (leave, lateness) or
// at its start (overtime).
enum class CriterionMatch { Contains, BeginsWith };
AttendanceSelection AttendancePrintCondition(const AttendanceRequest& request, const QString& table, const QString& dateColumn, bool wildcards,
                                             CriterionMatch match = CriterionMatch::Contains);

// Days and hours as the totals print them: days D + W div 8, hours W mod 8 with the
// fraction of H (W the whole hours of H), each as its plain number text.
struct LeaveTotal {
    QString days;
    QString hours;
};
LeaveTotal LeaveTotals(Money days, Money hours);

// A column heading of a list: its text, left and width (twips), centred and underlined.
struct AttendanceHeading {
    QString text;
    int left = 0;
    int width = 0;
};

// The parts both bases head their pages with; the places of the title and of the page
// number and print date block differ between the lists.
struct AttendanceHeader {
    QString title;
    QRect titleBox;
    int infoLeft = 8280;   // "頁　　次：" and "印表日期："
    int dateWidth = 1170;  // txt印表日期
    std::vector<AttendanceHeading> headings;
    // How the month and employee criteria match, the top margin, and whether the list
    // orders an employee's rows by pay month before the date.
    CriterionMatch match = CriterionMatch::Contains;
    int topMargin = 300;
    bool listByMonth = true;
};

// What both bases share: the rows of the request (every column, in the base's order) read
// on a connection of their own, Letter portrait with margins top 300, bottom 1000, left and
// right 400 (the printer's paper is not known before the printer dialog), the header of
// group 1 (company, title, page number within the group's key, print date, headings; again
// on every further page of the group) and the count of a group's rows in its footer.
class AttendanceLayout : public report::Layout, public orvane::CompanyHeaded {
public:
    report::Control& txt公司名稱;
    report::Control& txt頁次;
    report::Control& txt印表日期;
    report::Control& txt筆數;

protected:
    // The footer of the counted group: "合　　計：" n "件" at the top of its band.
    AttendanceLayout(const AttendanceRequest& request, const QString& name, const QString& table, const QString& dateColumn, bool wildcards,
                     const AttendanceHeader& header, const QStringList& order, int footerLevel);
    void ActiveReport_Initialize() override;
    void ActiveReport_ReportStart() override;
    void GroupHeader1_Format() override;
    // From the instance's Detail_Format and the counted footer's Format.
    void rowLaidOut();
    void groupEnded();
    // The row laid out (fill its line, add it to the sums); the group's totals into its
    // footer, after which the sums start again.
    virtual void rowAdded() {}
    virtual void groupTotals() {}

private:
    AttendanceSelection selection_;
    QStringList order_;
    KeyPageCounter pages_;
    int rows_ = 0;
    int topMargin_ = 300;
};

// The list of each employee's rows: group 1 per 員工代號, its header with "員工姓名："
// and the employee, a new page after its footer. Rows ordered by 員工代號, 發薪月份, the
// date, the key.
class AttendanceListLayout : public AttendanceLayout {
public:
    AttendanceListLayout(const AttendanceRequest& request, const QString& name, const QString& table, const QString& keyColumn,
                         const QString& dateColumn, bool wildcards, const AttendanceHeader& header);

    report::Control& txt員工代號;
    report::Control& txt員工姓名;

protected:
    void Detail_Format() override;
    void GroupFooter1_Format() override;
};

// The confirmation sheet of each pay month: group 1 per 發薪月份 (its header with
// "發薪月份：" and the month; a new page after it), within it group 2 per 員工代號 (header
// of height 0, the counted footer). Code and name print on an employee's first line of a
// month only; the last heading's column stays blank for the employee to sign. Rows ordered
// by 發薪月份, 員工代號, the date, the key.
class AttendanceSheetLayout : public AttendanceLayout {
public:
    AttendanceSheetLayout(const AttendanceRequest& request, const QString& name, const QString& table, const QString& keyColumn,
                          const QString& dateColumn, bool wildcards, const AttendanceHeader& header);

    report::Control& txt發薪月份;
    report::Control& txt員工代號;
    report::Control& txt員工姓名;

protected:
    void ActiveReport_ReportStart() override;
    void Detail_Format() override;
    void GroupFooter2_Format() override;

private:
    QString lastCode_, lastMonth_;
    bool first_ = true;
};

} // namespace orvane::attendance
