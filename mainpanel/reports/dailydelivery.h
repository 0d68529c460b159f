#pragma once
// The daily delivery list: the priced jobs (合計 above 0) of a receipt-date, customer and
// job-number range whose customer exists, by receipt date and job, with their amounts and
// the total.
#include "mainpanel/reports/productionparts.h"

#include <memory>

namespace mainpanel::reports {

// From the request globals: receipt dates, customer codes and job numbers.
Selection DailyDeliverySelection(const orvane::PrintRequest& request);

class rpt每日送貨明細 : public ProductionListLayout {
public:
    explicit rpt每日送貨明細(const orvane::PrintRequest& request);
};

class frm每日送貨明細 : public ReportWindow {
public:
    explicit frm每日送貨明細(QWidget* parent = nullptr);

protected:
    Selection selection() const override { return DailyDeliverySelection(printRequest()); }
    std::unique_ptr<report::Layout> makeLayout(int) override;
};

} // namespace mainpanel::reports
