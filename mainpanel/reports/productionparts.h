#pragma once
// Pieces the production, progress and staff reports share: their criteria rows (the
// employee range, the completion options, the job-number range) and the list layout that
// heads its pages with the receipt-date bounds and, where a report groups by a person,
// numbers each person's pages from 1 and starts every person on a page of their own.
#include "mainpanel/reports/listlayout.h"
#include "mainpanel/reports/reportwindow.h"
#include "shared/reports/reportparts.h"

namespace mainpanel::reports {

// An employee-code range over the employee list (leavers included), both boxes empty at
// the first activation; an empty list refuses the activation with "請先新增「員工資料」!".
CodeRow EmployeeRange(const QString& caption);
// The completion option group Opt完工: 已完工, 未完工, 全部 (read by its index).
OptionGroup CompletionOptions();
// The job-number range, from "" to nine "z" at the first activation; an emptied upper box
// is ten "z", which sets no upper bound.
TextRange JobNumberRange();
// The criteria of the job lists over ranges: receipt dates (padded as they are left and at
// the print), job numbers and customers from the first to the last of the list.
ReportDescription JobRangeDescription(const QString& name, const QString& caption);
// The receipt-date range padded at the print only (a six-digit date is compared as the
// stored seven-digit ones are), refused with "「收件日期」輸入錯誤!".
DateRow ReceiptDatesPaddedAtPrint();
// The criteria of the staff reports: those receipt dates and an employee range.
ReportDescription StaffRangeDescription(const QString& name, const QString& caption, const QString& staffCaption);
// The single filters of the job reports: one customer, one salesperson (txt員工代號(0)) and
// one production staff member (txt員工代號(1)), empty at the first activation, and the
// completion options; the report reads them back with JobFilters.
void AddJobFilters(ReportDescription& d);
// What those boxes and options ask: prefixes (empty: everyone) and the completion text.
struct JobFilterRequest {
    QString dateFrom, dateTo; // the receipt dates
    QString customer, sales, production;
    QString completion = QStringLiteral("全部");
};
// The window's filters and the receipt dates of its last run.
JobFilterRequest JobFilters(const ReportWindow& w);
// The receipt dates of a filter request, as the list headings show them.
orvane::PrintRequest ReceiptDates(const JobFilterRequest& request);
// "已完工", "未完工" or "全部".
QString CompletionText(orvane::Completion c);

class ProductionListLayout : public ReportListLayout {
public:
    using ReportListLayout::ReportListLayout;

protected:
    void ActiveReport_ReportStart() override;
    void GroupHeader1_Format() override;

    // "收件日期起迄：" (or caption) with the two bounds of the request as they stand,
    // "～" between them; x is the caption's left edge, the bounds follow it.
    void addDateBounds(int x, int y, const QString& caption = QStringLiteral("收件日期起迄："), int captionWidth = 1800,
                       int boundWidth = 990);
    // The heading of the portrait job lists: company, title (at titleRect), page number,
    // the receipt-date bounds, the print date and the rule under them, 2280 twips high.
    void addJobListHeading(const QString& title, const QRect& titleRect);
    // GroupHeader1 groups on keyColumn: each key begins a page of its own and the page
    // field (pageField) numbers the key's pages from 1.
    void pagesPerKey(const QString& keyColumn, const QString& pageField = QStringLiteral("txt頁次"));

private:
    QString keyColumn_, pageField_;
    orvane::KeyPageCounter keyPages_;
};

} // namespace mainpanel::reports
