#pragma once
// The sales performance analysis: per salesperson the jobs of a period and their amounts,
// or per production staff member the priced work lines, as lists or as totals. The period
// is taken on one of three bases of the job: receipt date, completion date or billing month.
#include "mainpanel/reports/productionparts.h"

#include <memory>

namespace mainpanel::reports {

// The four layouts: 0 業務業績分析, 1 業務業績總表, 2 製作人員分析, 3 製作人員總表.
// basis: 0 收件日期, 1 完工日期, 2 請款年月; staff: text that the person's code or name
// contains ("%" and "_" are plain characters; empty: every person with a code or a name).
struct SalesRequest {
    int layout = 0;
    int basis = 0;
    QString staff;
    QString dateFrom, dateTo; // the range of the basis column
};

// The rows of one of the four layouts.
Selection SalesSelection(const SalesRequest& request);
// "收件日期：", "完工日期：" or "請款年月：".
QString BasisCaption(int basis);

// The two list layouts: one design over two sources, each person on pages of their own.
class SalesListLayout : public ProductionListLayout {
public:
    SalesListLayout(const SalesRequest& request);

protected:
    void Detail_Format() override;

private:
    int layout_;
};

// The two total layouts: one row per person with the sum of the amounts.
class SalesTotalsLayout : public ProductionListLayout {
public:
    SalesTotalsLayout(const SalesRequest& request);

protected:
    void GroupHeader1_Format() override;

private:
    int basis_;
};

class rpt業務業績分析 : public SalesListLayout {
public:
    // The request's basis, staff and dates; its layout is this one.
    explicit rpt業務業績分析(const SalesRequest& r) : SalesListLayout({0, r.basis, r.staff, r.dateFrom, r.dateTo}) {}
};
class rpt業務業績總表 : public SalesTotalsLayout {
public:
    // The request's basis, staff and dates; its layout is this one.
    explicit rpt業務業績總表(const SalesRequest& r) : SalesTotalsLayout({1, r.basis, r.staff, r.dateFrom, r.dateTo}) {}
};
class rpt製作人員分析 : public SalesListLayout {
public:
    // The request's basis, staff and dates; its layout is this one.
    explicit rpt製作人員分析(const SalesRequest& r) : SalesListLayout({2, r.basis, r.staff, r.dateFrom, r.dateTo}) {}
};
class rpt製作人員總表 : public SalesTotalsLayout {
public:
    // The request's basis, staff and dates; its layout is this one.
    explicit rpt製作人員總表(const SalesRequest& r) : SalesTotalsLayout({3, r.basis, r.staff, r.dateFrom, r.dateTo}) {}
};

class frm業務業績分析 : public ReportWindow {
public:
    explicit frm業務業績分析(QWidget* parent = nullptr);

    // The request as the options and the employee box stand.
    SalesRequest request() const;

protected:
    Selection selection() const override { return SalesSelection(request()); }
    std::unique_ptr<report::Layout> makeLayout(int choice) override;
};

} // namespace mainpanel::reports
