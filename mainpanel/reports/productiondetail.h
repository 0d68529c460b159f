#pragma once
// The production detail window: the production detail layout (rpt製作明細表) over ranges
// of receipt dates, customers and jobs instead of one job.
#include "mainpanel/reports/productionparts.h"

#include <memory>

namespace mainpanel::reports {

// The rows of 製作明細表 that the layout prints for the request's ranges.
Selection ProductionDetailRangeSelection(const orvane::PrintRequest& request);

class frm製作明細表 : public ReportWindow {
public:
    explicit frm製作明細表(QWidget* parent = nullptr);

protected:
    Selection selection() const override { return ProductionDetailRangeSelection(printRequest()); }
    std::unique_ptr<report::Layout> makeLayout(int) override;
};

} // namespace mainpanel::reports
