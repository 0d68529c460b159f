/*
 * Turns a print request into a query over jobs joined to their customers and prints the rows as a
 * list with a computed overdue mark. The window passes its request to both the selection and the
 * layout, and the layout reads the due date of the current row and writes the mark beside it. The
 * layout itself keeps no state between rows.
 */
#include "mainpanel/reports/scheduleddelivery.h"

#include "mainpanel/menuwindows.h"
#include "shared/core/exchange.h"
#include "shared/core/session/context.h"
#include "shared/core/values/rocdate.h"

namespace mainpanel::reports {

using namespace orvane;

Selection ScheduledDeliverySelection(const orvane::PrintRequest& r)
{
    Selection s;
    s.columns = QStringLiteral(R"(j."工單單號", j."收件日期", j."客戶代號", c."客戶簡稱", j."印件名稱", j."成品規格", j."交件日期")");
    // An inner join, so a job whose customer code has no match in 客戶資料 drops out of the list.
    s.from = QStringLiteral(R"("客戶資料" c join "製版資料" j on j."客戶代號" = c."客戶代號")");
    AddRange(s, QStringLiteral(R"(j."收件日期")"), r.dateFrom, r.dateTo);
    AddRange(s, QStringLiteral(R"(j."客戶代號")"), r.codeFrom, r.codeTo);
    AddRange(s, QStringLiteral(R"(j."工單單號")"), r.numberFrom, r.numberTo);
    s.order = QStringLiteral(R"(j."收件日期", j."工單單號")");
    return s;
}

QString OverdueMark(const QString& due)
{
    const QString d = PadRocDate(TrimBlanks(due), 7);
    if (d.size() != 7 || CheckRocDate(d) != 0)
        return QString();
    // Comparing text gives date order only while both sides are seven digits with the year first.
    // With today at 1130502, a job due 1130501 is marked and one due 1130502 is not.
    return d < TodayRoc() ? QStringLiteral("★") : QString();
}

rpt預定交貨明細::rpt預定交貨明細(const orvane::PrintRequest& request) : ProductionListLayout(QStringLiteral("rpt預定交貨明細"), ScheduledDeliverySelection(request), {}, request)
{
    addJobListHeading(QStringLiteral("預定交貨明細"), {4320, 540, 2700, 450});
    Detail.setHeight(465);
    // Each column starts 90 after the one before it ends. 逾期 names no source column, because
    // Detail_Format fills it.
    addColumns({{QStringLiteral("收件日期"), 180, 1080, QStringLiteral("txt收件日期"), QStringLiteral("收件日期"),
                 QStringLiteral("###/##/##")},
                {QStringLiteral("工單單號"), 1350, 1170, QStringLiteral("txt工單單號"), QStringLiteral("工單單號")},
                {QStringLiteral("客戶簡稱"), 2610, 1080, QStringLiteral("txt客戶簡稱"), QStringLiteral("客戶簡稱")},
                {QStringLiteral("印           件           名           稱"), 3780, 3960, QStringLiteral("txt印件名稱"),
                 QStringLiteral("印件名稱")},
                {QStringLiteral("成 品 規 格"), 7830, 1530, QStringLiteral("txt成品規格"), QStringLiteral("成品規格")},
                {QStringLiteral("交件日期"), 9450, 990, QStringLiteral("txt交件日期"), QStringLiteral("交件日期"),
                 QStringLiteral("###/##/##")},
                {QStringLiteral("逾期"), 10530, 630, QStringLiteral("txt逾期")}},
               1905, 2270, 60, 360, 450);
    Detail["txt逾期"].center();
    GroupFooter1.setHeight(585);
    addCountFooter({180, 75, 1260, 360}, {1440, 75, 720, 360}, {2160, 75, 540, 360}, 495);
}

void rpt預定交貨明細::Detail_Format()
{
    // Written for each row, with empty text too, so that one row's mark does not stay in the
    // control for the next.
    Detail["txt逾期"].setText(OverdueMark(text(QStringLiteral("交件日期"))));
}

frm預定交貨明細::frm預定交貨明細(QWidget* parent) : ReportWindow(JobRangeDescription(QStringLiteral("frm預定交貨明細"), QStringLiteral("預定交貨明細")), parent) {}

std::unique_ptr<report::Layout> frm預定交貨明細::makeLayout(int)
{
    return std::make_unique<rpt預定交貨明細>(printRequest());
}

ORVANE_MENU_WINDOW(frm預定交貨明細);

} // namespace mainpanel::reports
