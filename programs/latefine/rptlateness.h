#pragma once
// The two layouts of Latefine's print panel, each reading its rows of 遲到資料 from the
// print globals (pay month and employee matched as patterns): the lateness list per
// employee with the count and total minutes, and the daily lateness confirmation sheet per
// pay month with a blank column for the employee to sign.
#include "shared/attendance/attendanceprint.h"

namespace latefine {

// The minutes of a group, summed by their leading numbers.
class LatenessMinutes {
public:
    LatenessMinutes(report::Control& line, report::Control& total) : line_(line), total_(total) {}
    void line(const report::Layout& row);
    void totals();

private:
    report::Control& line_;
    report::Control& total_;
    double sum_ = 0;
};

class rpt遲到明細表 : public orvane::attendance::AttendanceListLayout {
public:
    explicit rpt遲到明細表(const orvane::attendance::AttendanceRequest& request);
    LatenessMinutes minutes;

protected:
    void rowAdded() override { minutes.line(*this); }
    void groupTotals() override { minutes.totals(); }
};

class rpt遲到確認單 : public orvane::attendance::AttendanceSheetLayout {
public:
    explicit rpt遲到確認單(const orvane::attendance::AttendanceRequest& request);
    LatenessMinutes minutes;

protected:
    void rowAdded() override { minutes.line(*this); }
    void groupTotals() override { minutes.totals(); }
};

} // namespace latefine
