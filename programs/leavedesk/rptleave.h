#pragma once
// The three layouts of Leavedesk's print panel, each reading its rows of 請假資料 from the
// print globals: the leave form (a half-Letter page per record with the signature cells),
// the leave list per employee and the daily leave confirmation sheet per pay month, both
// with the employee's days and hours, eight hours carried into a day.
#include "shared/attendance/attendanceprint.h"

#include "platform/report/layout.h"
#include "shared/core/records/companycard.h"

namespace leavedesk {

// The leave form's date line: "99 年 7 月 5 日   ( 一 )", the weekday of the date; a date
// that is none comes back as its words alone.
QString LeaveDateLine(const QString& roc);

class rpt請假單 : public report::Layout, public orvane::CompanyHeaded {
public:
    explicit rpt請假單(const orvane::attendance::AttendanceRequest& request);

    report::Control& txt公司名稱;
    report::Control& txt員工代號;
    report::Control& txt請假日期;
    report::Control& txt請假工時1;
    report::Control& txt請假工時2;

protected:
    void ActiveReport_Initialize() override;
    void ActiveReport_ReportStart() override;
    void GroupHeader1_Format() override;
    void Detail_Format() override;

private:
    orvane::attendance::AttendanceRequest request_;
};

// The days and hours of a group, summed exactly as their texts read.
struct LeaveSums {
    orvane::Money days = 0;
    orvane::Money hours = 0;
    void add(const QString& daysText, const QString& hoursText);
};

// The days and hours columns of the list and of the sheet: on each line both values
// through FormatAmount with "天" and "時" after them, in the group's footer the totals
// with eight hours carried into a day.
class LeaveHours {
public:
    struct Places {
        int daysLeft;
        int width;     // of each value
        int unitWidth; // of "天" and "時"
        int hoursLeft;
        int lineTop;   // of the texts in the detail band
    };
    LeaveHours(report::Section& line, report::Section& footer, const Places& at);
    void line(const report::Layout& row);
    void totals();

    report::Control& txt請假工時1;
    report::Control& txt請假工時2;
    report::Control& txt天數;
    report::Control& txt時數;

private:
    LeaveSums sums_;
};

class rpt請假明細表 : public orvane::attendance::AttendanceListLayout {
public:
    explicit rpt請假明細表(const orvane::attendance::AttendanceRequest& request);
    LeaveHours hours;

protected:
    void rowAdded() override { hours.line(*this); }
    void groupTotals() override { hours.totals(); }
};

class rpt請假確認單 : public orvane::attendance::AttendanceSheetLayout {
public:
    explicit rpt請假確認單(const orvane::attendance::AttendanceRequest& request);
    LeaveHours hours;

protected:
    void rowAdded() override { hours.line(*this); }
    void groupTotals() override { hours.totals(); }
};

} // namespace leavedesk
