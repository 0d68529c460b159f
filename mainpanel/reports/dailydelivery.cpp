/*
 * Prints the daily list from one print request. The window's makeLayout passes its request to the
 * layout, whose constructor turns it into the selection and places the heading, columns and
 * footer. The window's own selection() calls the same function, so a condition or sort order
 * changed there holds for both.
 */
#include "mainpanel/reports/dailydelivery.h"

#include "mainpanel/menuwindows.h"
#include "shared/core/exchange.h"

namespace mainpanel::reports {

using namespace orvane;

Selection DailyDeliverySelection(const orvane::PrintRequest& r)
{
    Selection s;
    s.columns = QStringLiteral(R"(j."工單單號", j."收件日期", j."客戶代號", c."客戶簡稱", j."印件名稱", j."成品規格",
 j."交件日期", j."合計")");
    s.from = QStringLiteral(R"("製版資料" j join "客戶資料" c on c."客戶代號" = j."客戶代號")");
    AddRange(s, QStringLiteral(R"(j."收件日期")"), r.dateFrom, r.dateTo);
    AddRange(s, QStringLiteral(R"(j."客戶代號")"), r.codeFrom, r.codeTo);
    AddRange(s, QStringLiteral(R"(j."工單單號")"), r.numberFrom, r.numberTo);
    AddCondition(s, QStringLiteral(R"(j."合計" > 0)")); // a job without a total fails it too
    // The job number settles the order of jobs received on one day.
    s.order = QStringLiteral(R"(j."收件日期", j."工單單號")");
    return s;
}

rpt每日送貨明細::rpt每日送貨明細(const orvane::PrintRequest& request) : ProductionListLayout(QStringLiteral("rpt每日送貨明細"), DailyDeliverySelection(request), {}, request)
{
    addJobListHeading(QStringLiteral("每日送貨明細"), {4320, 540, 2700, 450});
    Detail.setHeight(465);
    // Each column starts 90 after the one before it ends: 180 + 1080 + 90 = 1350 for the second,
    // and so on to 9810 + 1350 = 11160. Widening one means moving those after it.
    addColumns({{QStringLiteral("收件日期"), 180, 1080, QStringLiteral("txt收件日期"), QStringLiteral("收件日期"),
                 QStringLiteral("###/##/##")},
                {QStringLiteral("工單單號"), 1350, 1170, QStringLiteral("txt工單單號"), QStringLiteral("工單單號")},
                {QStringLiteral("客戶簡稱"), 2610, 1170, QStringLiteral("txt客戶簡稱"), QStringLiteral("客戶簡稱")},
                {QStringLiteral("印           件           名           稱"), 3870, 4230, QStringLiteral("txt印件名稱"),
                 QStringLiteral("印件名稱")},
                {QStringLiteral("成 品 規 格"), 8190, 1530, QStringLiteral("txt成品規格"), QStringLiteral("成品規格")},
                {QStringLiteral("金　額"), 9810, 1350, QStringLiteral("txt合計"), QStringLiteral("合計"), QStringLiteral("#,##0")}},
               1905, 2270, 60, 360, 450);
    Detail["txt合計"].right();
    GroupFooter1.setHeight(585);
    addCountFooter({180, 75, 1260, 360}, {1440, 75, 720, 360}, {2160, 75, 540, 360}, 495);
    // The box starts 360 left of its column to take the larger type, and ends at the same 11160,
    // so the total's right edge stays under the amounts.
    GroupFooter1.field("txt總金額", {9450, 60, 1710, 390}).sum(QStringLiteral("合計")).mask(QStringLiteral("#,##0")).size(14).right().wrap(false).fitWidth(1710);
}

frm每日送貨明細::frm每日送貨明細(QWidget* parent) : ReportWindow(JobRangeDescription(QStringLiteral("frm每日送貨明細"), QStringLiteral("每日送貨明細")), parent) {}

std::unique_ptr<report::Layout> frm每日送貨明細::makeLayout(int)
{
    return std::make_unique<rpt每日送貨明細>(printRequest());
}

ORVANE_MENU_WINDOW(frm每日送貨明細);

} // namespace mainpanel::reports
