/*
 * Prints the work periods of production staff with totals per member. The window passes its time
 * window as typed, the query compares it with the start stamps, and the layout opens a new group
 * of pages at each new staff code. Two running sums link the format methods: each detail row adds
 * to them, and the group footer prints and clears them. This works only while a member's rows
 * stand together and the footer is formatted before the next member's first row.
 */
#include "mainpanel/reports/staffdaily.h"

#include "mainpanel/menuwindows.h"
#include "platform/db/val.h"
#include "shared/core/exchange.h"
#include "shared/core/records/steps.h"
#include "shared/core/values/numbers.h"

namespace mainpanel::reports {

using namespace orvane;

Selection StaffDailySelection(const orvane::PrintRequest& r)
{
    Selection s;
    // No column list is set here, so the rows come with whatever Selection holds by default. The
    // layout reads 分 besides the columns it prints.
    s.from = QStringLiteral(R"("製作人員日報")");
    AddRange(s, QStringLiteral(R"("開始")"), r.dateFrom, r.dateTo);
    AddRange(s, QStringLiteral(R"("製作代號")"), r.codeFrom, r.codeTo);
    // The staff code leads because the layout groups on it; within a member the periods run by
    // start.
    s.order = QStringLiteral(R"("製作代號", "開始", "流程", "工單單號", "序")");
    return s;
}

namespace {

// The right edge shared by the company line, the rules and the columns.
constexpr int kDailyEnd = 14850;

} // namespace

rpt製作人員日報::rpt製作人員日報(const orvane::PrintRequest& request) : ProductionListLayout(QStringLiteral("rpt製作人員日報"), StaffDailySelection(request), {2, 1, 200, 500, 200, 500}, request)
{
    setDefaultFont(QStringLiteral("新細明體"), 10);
    // A new member begins a page of its own; pages count per member code, so two members
    // of one name are numbered apart.
    pagesPerKey(QStringLiteral("製作代號"));
    GroupHeader1.setHeight(2025);
    addCompany({180, 0, kDailyEnd - 180, 540});
    addTitle(QStringLiteral("製作人員日報"), {6120, 540, 2790, 450});
    addPageNumber({12420, 1080, 1260, 330}, {13680, 1080, 1170, 330}, QStringLiteral("txt頁次"), QStringLiteral("頁　　次："));
    GroupHeader1.label("lbl製作人員", "製作人員：", {180, 1395, 1080, 360}).wrap(false);
    GroupHeader1.field("txt製作人員", "製作人員", {1260, 1380, 1620, 390}).size(12).wrap(false);
    GroupHeader1.label("lbl時間起迄", "時間起迄：", {3240, 1395, 1080, 360}).wrap(false);
    GroupHeader1.field("txt時間起迄", {4320, 1395, 4500, 360}).wrap(false);
    addPrintDate({12420, 1395, 1260, 330}, {13680, 1395, 1170, 330});
    addRule(GroupHeader1, 1725, 180, kDailyEnd);
    struct Column {
        const char* heading;
        int width;
        const char* column;
    };
    // The widths add up to 13950; with ten gaps of 72 and the left edge at 180 the last column
    // ends at 14850, exactly kDailyEnd. Widening one column means narrowing another.
    static const Column columns[] = {{"部門", 450, "流程"},        {"工單單號", 900, "工單單號"},
                                     {"客戶簡稱", 900, "客戶簡稱"}, {"印           件           名           稱", 3060, "印件名稱"},
                                     {"工　作　內　容", 2070, "工作內容"}, {"頁數", 450, "頁數"},
                                     {"版數", 450, "版數"},        {"製　   作　   說　   明", 2250, "內容"},
                                     {"開　　始", 1260, "開始"},   {"結　　束", 1260, "結束"},
                                     {"耗　時", 900, "耗時"}};
    std::vector<ListColumn> list;
    int x = 180;
    for (const Column& c : columns) {
        const QString column = QString::fromUtf8(c.column);
        // The control is named after its column, which is how Detail["txt頁數"] and Detail["txt版數"]
        // are found below.
        list.emplace_back(QString::fromUtf8(c.heading), x, c.width, QStringLiteral("txt") + column, column);
        x += c.width + 72;
    }
    Detail.setHeight(420);
    addColumns(list, 1755, 2010, 30, 330, 405, 180, kDailyEnd);
    Detail["txt頁數"].right();
    Detail["txt版數"].right();

    GroupFooter1.setHeight(465);
    GroupFooter1.label("lbl合計", "合　　計：", {180, 60, 1080, 360}).wrap(false);
    GroupFooter1.field("txt筆數", {1260, 60, 630, 360}).count(report::Scope::Group, 1).right().wrap(false);
    GroupFooter1.label("lbl件", "件", {1935, 60, 360, 360}).wrap(false);
    GroupFooter1.label("lbl總耗時", "總耗時：", {3240, 45, 1080, 390}).size(11).wrap(false);
    GroupFooter1.field("txt總耗時", {4320, 45, 1620, 390}).size(11).wrap(false).fitWidth(1620);
    // Index 6 is 版數 in the table above and must follow if columns are moved. The total starts 270
    // further left and is wider by the same amount, so its right edge stays on the column's while
    // longer numbers fit.
    const ListColumn& plates = list[6];
    GroupFooter1.field("txt總版數", {plates.x - 270, 45, plates.width + 270, 390}).size(11).right().wrap(false);
    addRule(GroupFooter1, 435, 180, kDailyEnd);
}

void rpt製作人員日報::ActiveReport_ReportStart()
{
    ProductionListLayout::ActiveReport_ReportStart();
    // The footer clears the sums as well, but a run that ends before its footer would leave them
    // filled for the next one.
    minutes_ = plates_ = 0;
}

void rpt製作人員日報::GroupHeader1_Format()
{
    ProductionListLayout::GroupHeader1_Format();
    GroupHeader1["txt時間起迄"].setText(printRequest().dateFrom + QStringLiteral("  ～ ") + printRequest().dateTo);
}

void rpt製作人員日報::Detail_Format()
{
    // Every period counts: a job worked twice adds its plates twice.
    minutes_ += db::val(text(QStringLiteral("分"))).toDouble();
    plates_ += db::val(text(QStringLiteral("版數"))).toDouble();
}

void rpt製作人員日報::GroupFooter1_Format()
{
    // Rounded only once, on the member's total, so fractions of single periods are not lost.
    // Halves go to the even number: 90.5 becomes 90 and 91.5 becomes 92.
    GroupFooter1["txt總耗時"].setText(DurationText(qint64(RoundHalfEven(minutes_))));
    GroupFooter1["txt總版數"].setText(DecimalText(plates_));
    // Cleared after printing, so that the next member starts from zero.
    minutes_ = plates_ = 0;
}

frm製作人員日報::frm製作人員日報(QWidget* parent) : ReportWindow([] {
    ReportDescription d;
    d.name = QStringLiteral("frm製作人員日報");
    d.caption = QStringLiteral("製作人員日報");
    d.container = QStringLiteral("Picture1");
    // The time window as the time sheets write their stamps, compared as typed.
    DateRow window;
    // Despite the names of these two boxes, their values limit 開始, the start of a period, and also
    // appear in the page heading.
    window.from = QStringLiteral("txt收件日期_起");
    window.to = QStringLiteral("txt收件日期_末");
    window.caption = QStringLiteral("日　　期:");
    window.kind = DateKind::DateTime;
    window.keyFilter = 0;
    // With padding and checking off, the text reaches the query as entered. It must therefore be
    // written like the stored stamps for the text comparison to give time order.
    window.padOnLeave = window.padAtPrint = false;
    window.check = DateCheck::None;
    window.defaults = DateDefault::TodayToNow;
    d.dates.push_back(window);
    d.codes.push_back(EmployeeRange(QStringLiteral("製作人員:")));
    return d;
}(), parent)
{
}

std::unique_ptr<report::Layout> frm製作人員日報::makeLayout(int)
{
    return std::make_unique<rpt製作人員日報>(printRequest());
}

ORVANE_MENU_WINDOW(frm製作人員日報);

} // namespace mainpanel::reports
