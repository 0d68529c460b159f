// Jobs without register marks: the reference instance of the report window template.
#include "mainpanel/menuwindows.h"
#include "mainpanel/reports/reports.h"

namespace mainpanel::reports {

using namespace orvane;

Selection UnmarkedJobsSelection(const orvane::PrintRequest& r)
{
    Selection s;
    s.columns = QStringLiteral(R"(j."工單單號", j."收件日期", j."客戶代號", c."客戶簡稱", j."印件名稱", j."工作內容",
 j."交件日期", j."廠務人員")");
    // The inner join leaves out a job whose customer code has no row in 客戶資料.
    s.from = QStringLiteral(R"("客戶資料" c join "製版資料" j on j."客戶代號" = c."客戶代號")");
    AddRange(s, QStringLiteral(R"(j."收件日期")"), r.dateFrom, r.dateTo);
    AddRange(s, QStringLiteral(R"(j."客戶代號")"), r.codeFrom, r.codeTo);
    // Null and the empty string both count as unmarked. The outer parentheses hold the "or"
    // together beside the range conditions; without them a job outside the ranges could slip in.
    AddCondition(s, QStringLiteral(R"((j."十字線" is null or j."十字線" = ''))"));
    // Jobs with no 交件日期 stored head the list; customer and job number settle equal dates.
    s.order = QStringLiteral(R"(j."交件日期" nulls first, j."客戶代號", j."工單單號")");
    return s;
}

// The request goes in twice: the selection takes its rows from it, and the base keeps it for the
// bounds shown in the heading. Both must be the same request, or the heading would state ranges
// the rows don't follow.
rpt未做十字線明細::rpt未做十字線明細(const orvane::PrintRequest& request) : ReportListLayout(QStringLiteral("rpt未做十字線明細"), UnmarkedJobsSelection(request), {}, request)
{
    GroupHeader1.setHeight(2280);
    addCompany({180, 0, 10980, 540});
    addTitle(QStringLiteral("未做十字線明細表"), {3960, 540, 3420, 450});
    addPageNumber({8730, 1080, 1260, 360}, {9990, 1080, 1170, 360});
    // This row has the coordinates addDateBounds gives by default, but is laid out by hand because
    // the base here is ReportListLayout; a move of one piece shifts those after it.
    GroupHeader1.label("lbl收件日期起迄", "收件日期起迄：", {180, 1425, 1800, 360}).wrap(false);
    addCriterion(QStringLiteral("txt收件日期_起"), {1980, 1425, 990, 360}, &printRequest().dateFrom);
    GroupHeader1.label("lbl至", "～", {2970, 1425, 270, 360});
    addCriterion(QStringLiteral("txt收件日期_末"), {3240, 1425, 990, 360}, &printRequest().dateTo);
    addPrintDate({8730, 1425, 1260, 360}, {9990, 1425, 1170, 360});
    addRule(GroupHeader1, 1815);
    Detail.setHeight(465);
    // Each column starts 90 twips after the previous one ends (180 + 1170 + 90 = 1440), and the
    // last ends at 10170 + 990 = 11160, the right edge of the company line. Widening one means
    // moving the later ones.
    addColumns({{QStringLiteral("工單單號"), 180, 1170, QStringLiteral("txt工單單號"), QStringLiteral("工單單號")},
                {QStringLiteral("客戶簡稱"), 1440, 1170, QStringLiteral("txt客戶簡稱"), QStringLiteral("客戶簡稱")},
                {QStringLiteral("印件名稱"), 2700, 4410, QStringLiteral("txt印件名稱"), QStringLiteral("印件名稱"), {}, true},
                {QStringLiteral("工作內容"), 7200, 1710, QStringLiteral("txt工作內容"), QStringLiteral("工作內容"), {}, true},
                {QStringLiteral("交件日期"), 9000, 1080, QStringLiteral("txt交件日期"), QStringLiteral("交件日期"),
                 QStringLiteral("###/##/##")},
                {QStringLiteral("廠務"), 10170, 990, QStringLiteral("txt廠務人員"), QStringLiteral("廠務人員"), {}, true, 1080}},
               1905, 2270, 60, 360, 450);
    GroupFooter1.setHeight(585);
    addCountFooter({180, 75, 1260, 360}, {1440, 75, 720, 360}, {2160, 75, 540, 360}, 495);
}

namespace {

ReportDescription unmarkedDescription()
{
    ReportDescription d;
    d.name = QStringLiteral("frm未做十字線明細");
    d.caption = QStringLiteral("未做十字線明細");
    d.dates.push_back(DayRange(QStringLiteral("txt收件日期_起"), QStringLiteral("txt收件日期_末"), QStringLiteral("收件日期:"),
                               QStringLiteral("「收件日期」日期輸入錯誤!")));
    // The default row is the customer range, which reaches the selection as codeFrom and codeTo.
    d.codes.push_back(CodeRow{});
    return d;
}

} // namespace

frm未做十字線明細::frm未做十字線明細(QWidget* parent) : ReportWindow(unmarkedDescription(), parent) {}

// The choice number is ignored because the description offers no layout option.
std::unique_ptr<report::Layout> frm未做十字線明細::makeLayout(int)
{
    return std::make_unique<rpt未做十字線明細>(printRequest());
}

ORVANE_MENU_WINDOW(frm未做十字線明細);

} // namespace mainpanel::reports
