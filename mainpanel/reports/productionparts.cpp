/*
 * Supplies the criteria descriptions that the job and staff report windows are built from, and the
 * heading and page numbering of their list layouts. The description builders return plain values
 * that name the boxes and options, and JobFilters later looks the entries up by those same names,
 * so both sides must change together. On the layout side, pagesPerKey stores the key column and
 * page field, the report start resets the counter, and each header format then draws the next page
 * number from it.
 */
#include "mainpanel/reports/productionparts.h"

#include "shared/core/exchange.h"
#include "shared/core/session/context.h"

namespace mainpanel::reports {

using namespace orvane;

CodeRow EmployeeRange(const QString& caption)
{
    CodeRow r;
    r.list = CodeList::Employees;
    r.box = QStringLiteral("txt員工代號");
    r.label = QStringLiteral("lbl員工姓名");
    r.caption = caption;
    r.defaultsFirstLast = false;
    return r;
}

OptionGroup CompletionOptions()
{
    OptionGroup o;
    o.name = QStringLiteral("Opt完工");
    o.caption = QStringLiteral("完工狀態:");
    o.options = QStringList{QStringLiteral("已完工"), QStringLiteral("未完工"), QStringLiteral("全部")};
    return o;
}

TextRange JobNumberRange()
{
    TextRange r;
    r.from = QStringLiteral("txt工單單號_起");
    r.to = QStringLiteral("txt工單單號_末");
    r.caption = QStringLiteral("工單單號:");
    r.openUpper = QStringLiteral("zzzzzzzzzz");
    r.defaultTo = QStringLiteral("zzzzzzzzz");
    return r;
}

ReportDescription JobRangeDescription(const QString& name, const QString& caption)
{
    ReportDescription d;
    d.name = name;
    d.caption = caption;
    d.dates.push_back(DayRange(QStringLiteral("txt收件日期_起"), QStringLiteral("txt收件日期_末"), QStringLiteral("收件日期:"),
                               QStringLiteral("「收件日期」日期輸入錯誤!")));
    d.ranges.push_back(JobNumberRange());
    // A default-constructed CodeRow is the customer range, so a change to that struct's defaults
    // changes this window's criteria.
    d.codes.push_back(CodeRow{});
    return d;
}

DateRow ReceiptDatesPaddedAtPrint()
{
    // The closing false turns off padding when a box is left; JobRangeDescription omits that
    // argument and so gets the other behaviour.
    return DayRange(QStringLiteral("txt收件日期_起"), QStringLiteral("txt收件日期_末"), QStringLiteral("收件日期:"),
                    QStringLiteral("「收件日期」輸入錯誤!"), false);
}

ReportDescription StaffRangeDescription(const QString& name, const QString& caption, const QString& staffCaption)
{
    ReportDescription d;
    d.name = name;
    d.caption = caption;
    d.dates.push_back(ReceiptDatesPaddedAtPrint());
    d.codes.push_back(EmployeeRange(staffCaption));
    return d;
}

void AddJobFilters(ReportDescription& d)
{
    CodeRow customer;
    customer.list = CodeList::CustomerNames;
    // Element 0 gives the single box "txt客戶代號(0)", the exact name JobFilters reads.
    customer.elements = {0};
    customer.defaultsFirstLast = false;
    customer.requestFrom = nullptr; // read by JobFilters
    d.codes.push_back(customer);
    // The index picks both the caption and the box element: 0 is read back as sales and 1 as
    // production, so swapping them would filter on the wrong person.
    for (int i : {0, 1}) {
        CodeRow staff = EmployeeRange(i == 0 ? QStringLiteral("業務人員:") : QStringLiteral("廠務人員:"));
        staff.elements = {i};
        // These boxes are optional filters, so an empty employee list must not refuse the
        // activation here.
        staff.listRequired = false;
        staff.requestFrom = nullptr;
        d.codes.push_back(staff);
    }
    d.options.push_back(CompletionOptions());
}

// The window must have been described through AddJobFilters, whose names are used here. The dates
// come from the print request, while the codes are read from the boxes as they stand; trimming
// turns a box of blanks into the empty prefix that means everyone.
JobFilterRequest JobFilters(const ReportWindow& w)
{
    JobFilterRequest r;
    r.dateFrom = w.printRequest().dateFrom;
    r.dateTo = w.printRequest().dateTo;
    r.customer = TrimBlanks(w.box(QStringLiteral("txt客戶代號(0)"))->text());
    r.sales = TrimBlanks(w.box(QStringLiteral("txt員工代號(0)"))->text());
    r.production = TrimBlanks(w.box(QStringLiteral("txt員工代號(1)"))->text());
    r.completion = w.optionValue(QStringLiteral("Opt完工"));
    return r;
}

orvane::PrintRequest ReceiptDates(const JobFilterRequest& request)
{
    orvane::PrintRequest r;
    r.dateFrom = request.dateFrom;
    r.dateTo = request.dateTo;
    return r;
}

QString CompletionText(Completion c)
{
    // All leaves the switch and shares the final return, which also answers a value outside the
    // enumeration.
    switch (c) {
    case Completion::Done: return QStringLiteral("已完工");
    case Completion::Open: return QStringLiteral("未完工");
    case Completion::All: break;
    }
    return QStringLiteral("全部");
}

void ProductionListLayout::ActiveReport_ReportStart()
{
    ReportListLayout::ActiveReport_ReportStart();
    // A second run of the same layout must number its pages from 1 again.
    keyPages_.reset();
}

void ProductionListLayout::GroupHeader1_Format()
{
    ReportListLayout::GroupHeader1_Format();
    // The key column stays empty unless pagesPerKey was called, and then there is no page field to
    // fill. Headers for keys A, A, B show 1, 2, 1.
    if (!keyColumn_.isEmpty())
        GroupHeader1[pageField_].setText(QString::number(keyPages_.next(TrimBlanks(text(keyColumn_)))));
}

void ProductionListLayout::addDateBounds(int x, int y, const QString& caption, int captionWidth, int boundWidth)
{
    GroupHeader1.label(QStringLiteral("lbl收件日期起迄"), caption, {x, y, captionWidth, 360}).wrap(false);
    // Each piece starts where the previous one ends: with x 180 and the default widths the bounds
    // stand at 1980 and 3240, with the "～" at 2970.
    const int from = x + captionWidth;
    addCriterion(QStringLiteral("txt收件日期_起"), {from, y, boundWidth, 360}, &printRequest().dateFrom);
    GroupHeader1.label(QStringLiteral("lbl至"), QStringLiteral("～"), {from + boundWidth, y, 270, 360});
    addCriterion(QStringLiteral("txt收件日期_末"), {from + boundWidth + 270, y, boundWidth, 360}, &printRequest().dateTo);
}

void ProductionListLayout::addJobListHeading(const QString& title, const QRect& titleRect)
{
    GroupHeader1.setHeight(2280);
    addCompany({180, 0, 10980, 540});
    addTitle(title, titleRect);
    addPageNumber({8730, 1080, 1260, 360}, {9990, 1080, 1170, 360});
    addDateBounds(180, 1425);
    addPrintDate({8730, 1425, 1260, 360}, {9990, 1425, 1170, 360});
    // The last row ends at 1425 + 360 = 1785, so the rule clears it by 30 twips and leaves 465
    // below for what the report adds.
    addRule(GroupHeader1, 1815);
}

void ProductionListLayout::pagesPerKey(const QString& keyColumn, const QString& pageField)
{
    keyColumn_ = keyColumn;
    pageField_ = pageField;
    group(1).key(keyColumn);
    // Without this break the next key could start on a page whose header carries the previous
    // key's number.
    GroupFooter1.setNewPage(report::NewPage::After);
}

} // namespace mainpanel::reports
