#pragma once
// The shift performance report: the jobs of a receipt-date range grouped by the production
// staff member of the chosen shift (each member on pages of their own, numbered from 1),
// finished, open or all, with each member's number of jobs and the sum of their totals.
#include "mainpanel/reports/productionparts.h"

#include <memory>

namespace mainpanel::reports {

// What sets a shift's layout apart: the staff columns of 製版資料 it reads and groups on
// and its two captions.
struct Shift {
    QString layout;       // "rpt廠務業績分析"
    QString code, name;   // the staff code and name columns
    QString staffCaption; // "日   班   廠  務："
    QString pageCaption;  // "頁　　次："
};
// 0 day, 1 middle, 2 night.
const Shift& ShiftOf(int index);

// From the request's dateFrom/To, codeFrom/To (the shift's staff code; Null never) and the
// completion; customers left-joined.
Selection ShiftSelection(const orvane::PrintRequest& request, const Shift& shift, orvane::Completion completion);

// rpt廠務業績分析, rpt廠務業績分析_中班 and rpt廠務業績分析_夜班: one design over a shift.
class rpt廠務業績分析 : public ProductionListLayout {
public:
    rpt廠務業績分析(const orvane::PrintRequest& request, const Shift& shift, orvane::Completion completion);

protected:
    void GroupHeader1_Format() override;

private:
    orvane::Completion completion_;
};

class frm廠務業績分析 : public ReportWindow {
public:
    explicit frm廠務業績分析(QWidget* parent = nullptr);

protected:
    Selection selection() const override;
    std::unique_ptr<report::Layout> makeLayout(int) override;
};

} // namespace mainpanel::reports
