#pragma once
// The scheduled delivery list: the jobs of a receipt-date, customer and job-number range
// whose customer exists, by receipt date and job, each with its due date and "★" once that
// date has passed.
#include "mainpanel/reports/productionparts.h"

#include <memory>

namespace mainpanel::reports {

// From the request globals: receipt dates, customer codes and job numbers.
Selection ScheduledDeliverySelection(const orvane::PrintRequest& request);

// "★" when due is a valid date before today; a job due today or later, or without a valid
// due date, is not marked (completion plays no part).
QString OverdueMark(const QString& due);

class rpt預定交貨明細 : public ProductionListLayout {
public:
    explicit rpt預定交貨明細(const orvane::PrintRequest& request);

protected:
    void Detail_Format() override;
};

class frm預定交貨明細 : public ReportWindow {
public:
    explicit frm預定交貨明細(QWidget* parent = nullptr);

protected:
    Selection selection() const override { return ScheduledDeliverySelection(printRequest()); }
    std::unique_ptr<report::Layout> makeLayout(int) override;
};

} // namespace mainpanel::reports
