#pragma once
// The staff completion status: the jobs of a receipt-date range and a range of day-shift
// production staff, finished, open or all, by staff member and job; the member's name on
// the member's first row, a rule after the member's last, the number of jobs at the end.
#include "mainpanel/reports/productionparts.h"

#include <memory>

namespace mainpanel::reports {

// From the request's dateFrom/To, codeFrom/To (廠務代號; Null never) and the completion;
// customers left-joined.
Selection StaffCompletionSelection(const orvane::PrintRequest& request, orvane::Completion completion);

class rpt製作人員完工狀況表 : public ProductionListLayout {
public:
    rpt製作人員完工狀況表(const orvane::PrintRequest& request, orvane::Completion completion);

protected:
    void ActiveReport_ReportStart() override;
    void GroupHeader1_Format() override;
    void Detail_Format() override;

private:
    orvane::Completion completion_;
    QString member_;
    bool started_ = false;
};

class frm製作人員完工狀況表 : public ReportWindow {
public:
    explicit frm製作人員完工狀況表(QWidget* parent = nullptr);

protected:
    Selection selection() const override;
    std::unique_ptr<report::Layout> makeLayout(int) override;
};

} // namespace mainpanel::reports
