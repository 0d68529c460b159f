#include "mainpanel/reports/productiondetail.h"

#include "mainpanel/menuwindows.h"
#include "shared/reports/rptproductiondetail.h"

namespace mainpanel::reports {

Selection ProductionDetailRangeSelection(const orvane::PrintRequest& request)
{
    // The layout's own condition, so that the count and the report cover the same rows.
    const orvane::ProductionDetailRows rows = orvane::ProductionDetailSelection(QString(), request);
    Selection s;
    s.from = QStringLiteral(R"("製作明細表")");
    AddCondition(s, rows.where, rows.params);
    return s;
}

frm製作明細表::frm製作明細表(QWidget* parent)
    : ReportWindow(JobRangeDescription(QStringLiteral("frm製作明細表"), QStringLiteral("製作明細表")), parent)
{
}

std::unique_ptr<report::Layout> frm製作明細表::makeLayout(int)
{
    // Without a job the layout prints the request's ranges.
    return std::make_unique<rpt製作明細表>(printRequest());
}

ORVANE_MENU_WINDOW(frm製作明細表);

} // namespace mainpanel::reports
