#pragma once
// rpt加班明細表: the overtime list, each employee's rows of 加班資料 on pages of their own
// (pay month and employee matched at the start, the dates of the request), by date and
// number, with the count, the minutes and the hours of each employee.
#include "shared/attendance/attendanceprint.h"

namespace overtimedesk {

class rpt加班明細表 : public orvane::attendance::AttendanceListLayout {
public:
    explicit rpt加班明細表(const orvane::attendance::AttendanceRequest& request);

    report::Control& txt開始時間;
    report::Control& txt結束時間;
    report::Control& txt加班時間合計;
    report::Control& txt加班工時合計;

protected:
    void rowAdded() override;
    void groupTotals() override;

private:
    orvane::Money minutes_ = 0;
};

} // namespace overtimedesk
