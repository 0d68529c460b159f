#pragma once
// The staff daily report: the work periods that production staff started within a time
// window, staff member by staff member (each on pages of their own, numbered from 1),
// with the number of periods, the total time and the plates per member.
#include "mainpanel/reports/productionparts.h"

#include <memory>

namespace mainpanel::reports {

// From PrintDateFrom/To (compared as text with 開始) and PrintCodeFrom/To (製作代號).
Selection StaffDailySelection();

class rpt製作人員日報 : public ProductionListLayout {
public:
    rpt製作人員日報();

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
    Selection selection() const override { return StaffDailySelection(); }
    std::unique_ptr<report::Layout> makeLayout(int) override;
};

} // namespace mainpanel::reports
