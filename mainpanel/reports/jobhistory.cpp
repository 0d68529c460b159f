/*
 * Lists the jobs of a range of receipt dates, narrowed by customer, staff and completion, as a
 * landscape report that closes with the number of jobs. The window turns its filters into a
 * request, and that request gives both the selection the window returns and the one the layout is
 * built on, so the two describe the same rows. The layout places its headings and fields once, in
 * its constructor; while the report runs, it sets the completion text with each heading and the
 * receipt date and time with each detail line.
 */
#include "mainpanel/reports/jobhistory.h"

#include "mainpanel/menuwindows.h"
#include "platform/report/format.h"
#include "shared/core/exchange.h"
#include "shared/core/session/context.h"

namespace mainpanel::reports {

using namespace orvane;

Selection JobHistorySelection(const JobFilterRequest& r)
{
    Selection s;
    s.columns = QStringLiteral(R"(j."工單單號", j."收件日期", j."收件時間", j."客戶代號", c."客戶簡稱", j."印件名稱",
 j."工作內容", j."完工日期", j."業務人員", j."廠務人員", Val(j."彩色頁數") + Val(j."黑白頁數") + Val(j."套色頁數") as "頁數")");
    s.from = QStringLiteral(R"("製版資料" j left join "客戶資料" c on c."客戶代號" = j."客戶代號")");
    AddRange(s, QStringLiteral(R"(j."收件日期")"), r.dateFrom, r.dateTo);
    AddPrefix(s, QStringLiteral(R"(j."客戶代號")"), r.customer);
    // The two staff filters compare codes that are not selected; the list prints the names in 業務人員
    // and 廠務人員 instead.
    AddPrefix(s, QStringLiteral(R"(j."業務代號")"), r.sales);
    AddPrefix(s, QStringLiteral(R"(j."廠務代號")"), r.production);
    // An empty condition means completion does not narrow the list, so nothing is added to the
    // query.
    const QString done = CompletionCondition(CompletionOf(r.completion), QStringLiteral(R"(j."完工日期")"));
    if (!done.isEmpty())
        AddCondition(s, done);
    // A job whose receipt time is null comes before the timed jobs of the same customer and day;
    // the job number settles what is still equal.
    s.order = QStringLiteral(R"(j."客戶代號", j."收件日期", j."收件時間" nulls first, j."工單單號")");
    return s;
}

rpt歷史工單明細::rpt歷史工單明細(const JobFilterRequest& request)
    : ProductionListLayout(QStringLiteral("rpt歷史工單明細"), JobHistorySelection(request), {2, 1, 300, 500, 200, 500},
                           ReceiptDates(request)),
      completion_(CompletionText(CompletionOf(request.completion)))
{
    setDefaultFont(QStringLiteral("新細明體"), 11);
    // The right edge shared by the rules and the last column, which ends at 13950 + 900 = 14850.
    constexpr int end = 14850;
    GroupHeader1.setHeight(2175);
    addCompany({180, 0, end - 180, 540});
    addTitle(QStringLiteral("歷史工單明細表"), {6075, 540, 2970, 450});
    GroupHeader1.field("fld完工", {9270, 585, 1440, 405}).font(QStringLiteral("標楷體"), 16).wrap(false);
    addPageNumber({12420, 1080, 1260, 360}, {13680, 1080, 1170, 360});
    addDateBounds(180, 1425);
    addPrintDate({12420, 1425, 1260, 360}, {13680, 1425, 1170, 360});
    addRule(GroupHeader1, 1815, 180, end);
    Detail.setHeight(450);
    addColumns({{QStringLiteral("收 件 日 期"), 180, 1530, QStringLiteral("fld收件日期")},
                {QStringLiteral("工單單號"), 1710, 1080, QStringLiteral("txt工單單號"), QStringLiteral("工單單號")},
                {QStringLiteral("客戶簡稱"), 2790, 1170, QStringLiteral("txt客戶簡稱"), QStringLiteral("客戶簡稱")},
                {QStringLiteral("印         　件         　名         　稱"), 3960, 4770, QStringLiteral("txt印件名稱"),
                 QStringLiteral("印件名稱")},
                {QStringLiteral("工　　作　　內　　容"), 8820, 2700, QStringLiteral("txt工作內容"), QStringLiteral("工作內容")},
                {QStringLiteral("頁數"), 11520, 540, QStringLiteral("txt頁數"), QStringLiteral("頁數")},
                {QStringLiteral("業  務"), 12150, 900, QStringLiteral("txt業務人員"), QStringLiteral("業務人員")},
                {QStringLiteral("廠  務"), 13050, 900, QStringLiteral("txt廠務人員"), QStringLiteral("廠務人員")},
                {QStringLiteral("完工日期"), 13950, 900, QStringLiteral("txt完工日期"), QStringLiteral("完工日期"),
                 QStringLiteral("###/##/##")}},
               1905, 2130, 45, 360, 435, 180, end);
    // Fields can be adjusted by name only after addColumns has created them.
    Detail["txt頁數"].right();
    // The date and time (15 characters, wider than the column at 11 pt) end where the job
    // number begins: narrowed a little further, they stay apart from it.
    Detail["fld收件日期"].fitWidth(1530 - 90);
    GroupFooter1.setHeight(585);
    addCountFooter({180, 75, 1260, 360}, {1440, 75, 720, 360}, {2160, 75, 540, 360}, 495, QStringLiteral("Field2"), end);
}

void rpt歷史工單明細::GroupHeader1_Format()
{
    ProductionListLayout::GroupHeader1_Format();
    GroupHeader1["fld完工"].setText(completion_);
}

void rpt歷史工單明細::Detail_Format()
{
    // With "1130506" and "14:30" the field shows "113/05/06 14:30"; the outer trim drops the
    // separating blank when either part is empty.
    const QString date = report::formatMask(value(QStringLiteral("收件日期")), QStringLiteral("###/##/##"));
    Detail["fld收件日期"].setText((date + QLatin1Char(' ') + TrimBlanks(text(QStringLiteral("收件時間")))).trimmed());
}

frm歷史工單明細::frm歷史工單明細(QWidget* parent) : ReportWindow([] {
    ReportDescription d;
    d.name = QStringLiteral("frm歷史工單明細");
    d.caption = QStringLiteral("歷史工單明細");
    d.dates.push_back(ReceiptDatesPaddedAtPrint());
    AddJobFilters(d);
    return d;
}(), parent)
{
}

std::unique_ptr<report::Layout> frm歷史工單明細::makeLayout(int)
{
    // The filters are read at this moment, so the layout keeps its own request.
    return std::make_unique<rpt歷史工單明細>(JobFilters(*this));
}

ORVANE_MENU_WINDOW(frm歷史工單明細);

} // namespace mainpanel::reports
