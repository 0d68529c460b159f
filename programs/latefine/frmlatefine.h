#pragma once
// frmLatefine: the lateness records on the shared attendance window. After the pay month
// the minutes late (digits only, right-aligned) and a remark; the query's date range
// starts at the first of the month 60 days back; the print panel prints the lateness list
// and the daily lateness confirmation sheet.
#include "shared/attendance/attendanceform.h"

namespace latefine {

// 遲到資料 with its captions, list, layouts and numbering.
const orvane::attendance::AttendanceKind& LatenessKind();

class frmLatefine : public orvane::attendance::AttendanceForm {
public:
    explicit frmLatefine(QWidget* parent = nullptr);

    QLineEdit* txt遲到時間 = nullptr;
    QLineEdit* txt備註 = nullptr;
};

} // namespace latefine
