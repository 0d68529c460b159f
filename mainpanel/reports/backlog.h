#pragma once
// The department backlog: the unfinished jobs of a receipt-date range whose step of the
// chosen department is required and not yet done or sent out, by job, with their number.
#include "mainpanel/reports/productionparts.h"

#include <memory>

namespace mainpanel::reports {

// The departments offered, in list order; each stands for the step of its name.
QStringList BacklogDepartments();
// From the request's dateFrom/To and the department's step (1-9; any other step selects nothing).
// Customers and flow rows are left-joined: a job without its customer row is counted and
// listed with an empty name.
Selection BacklogSelection(const orvane::PrintRequest& request, int step);

class rpt部門未完工明細 : public ProductionListLayout {
public:
    rpt部門未完工明細(const orvane::PrintRequest& request, int step);

protected:
    void GroupHeader1_Format() override;

private:
    int step_;
};

class frm部門未完工明細 : public ReportWindow {
public:
    explicit frm部門未完工明細(QWidget* parent = nullptr);

    // The step of the department chosen in cbo種類.
    int step() const;

protected:
    Selection selection() const override { return BacklogSelection(printRequest(), step()); }
    std::unique_ptr<report::Layout> makeLayout(int) override;
};

} // namespace mainpanel::reports
