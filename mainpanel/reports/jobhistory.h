#pragma once
// The job history report: the jobs of a receipt-date range, narrowed to one customer, one
// salesperson and one production staff member (each a prefix, empty for all) and to their
// completion, by customer, receipt date and time, with the number of jobs at the end.
#include "mainpanel/reports/productionparts.h"

#include <memory>

namespace mainpanel::reports {

// From the request; customers left-joined (a job without its customer
// row is listed with an empty name); a Null code never matches a filter.
Selection JobHistorySelection(const JobFilterRequest& request);

class rpt歷史工單明細 : public ProductionListLayout {
public:
    explicit rpt歷史工單明細(const JobFilterRequest& request);

protected:
    void GroupHeader1_Format() override;
    void Detail_Format() override;

private:
    QString completion_;
};

class frm歷史工單明細 : public ReportWindow {
public:
    explicit frm歷史工單明細(QWidget* parent = nullptr);

protected:
    Selection selection() const override { return JobHistorySelection(JobFilters(*this)); }
    std::unique_ptr<report::Layout> makeLayout(int) override;
};

} // namespace mainpanel::reports
