#pragma once
// The staff daily report: the work periods that production staff started within a time
// window, staff member by staff member (each on pages of their own, numbered from 1),
// with the number of periods, the total time and the plates per member.
#include "mainpanel/reports/productionparts.h"

#include <memory>

namespace mainpanel::reports {

// From the request's dateFrom/To (compared as text with 開始) and codeFrom/To (製作代號).
Selection StaffDailySelection(const orvane::PrintRequest& request);

class rpt製作人員日報 : public ProductionListLayout {
public:
    explicit rpt製作人員日報(const orvane::PrintRequest& request);

protected:
    void ActiveReport_ReportStart() override;
    void GroupHeader1_Format() override;
    void Detail_Format() override;
    void GroupFooter1_Format() override;

private:
    double minutes_ = 0, plates_ = 0;
};

class frm製作人員日報 : public ReportWindow {
public:
    explicit frm製作人員日報(QWidget* parent = nullptr);

protected:
    Selection selection() const override { return StaffDailySelection(printRequest()); }
    std::unique_ptr<report::Layout> makeLayout(int) override;
};

} // namespace mainpanel::reports
