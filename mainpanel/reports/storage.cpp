// The storage location list: where the material of each job is kept.
#include "mainpanel/menuwindows.h"
#include "mainpanel/reports/reports.h"

#include "platform/report/format.h"

namespace mainpanel::reports {

using namespace orvane;

// Lists the jobs that have a storage location, by customer and receipt date. The window hands its
// print request to the layout, whose constructor turns it into the selection and shows the same
// dates as criteria in the heading. Detail_Format then joins receipt date and time into one
// printed column.
Selection StorageSelection(const orvane::PrintRequest& r)
{
    Selection s;
    s.columns = QStringLiteral(R"(j."工單單號", j."客戶代號", c."客戶簡稱", j."印件名稱", j."儲位", j."收件日期", j."收件時間")");
    // A left join, so a job whose customer code has no customer record is still listed, with an
    // empty short name.
    s.from = QStringLiteral(R"("製版資料" j left join "客戶資料" c on c."客戶代號" = j."客戶代號")");
    AddRange(s, QStringLiteral(R"(j."收件日期")"), r.dateFrom, r.dateTo);
    AddRange(s, QStringLiteral(R"(j."客戶代號")"), r.codeFrom, r.codeTo);
    AddCondition(s, QStringLiteral(R"(j."儲位" <> '')")); // Null fails it too
    // Jobs of one day without a receipt time come before those with one; the job number settles
    // equal times.
    s.order = QStringLiteral(R"(j."客戶代號", j."收件日期", j."收件時間" nulls first, j."工單單號")");
    return s;
}

rpt儲位明細表::rpt儲位明細表(const orvane::PrintRequest& request) : ReportListLayout(QStringLiteral("rpt儲位明細表"), StorageSelection(request), {}, request)
{
    GroupHeader1.setHeight(2280);
    addCompany({180, 0, 10980, 540});
    addTitle(QStringLiteral("儲位明細表"), {4410, 540, 2520, 450});
    addPageNumber({8730, 1080, 1260, 360}, {9990, 1080, 1170, 360}, QStringLiteral("fld頁次"));
    GroupHeader1.label("lbl收件日期起迄", "收件日期起迄：", {180, 1425, 1800, 360}).wrap(false);
    // A pointer into the layout's own request is passed, not into the constructor's argument,
    // which need not live as long as the layout.
    addCriterion(QStringLiteral("txt收件日期_起"), {1980, 1425, 990, 360}, &printRequest().dateFrom);
    GroupHeader1.label("lbl至", "～", {2970, 1425, 270, 360});
    addCriterion(QStringLiteral("txt收件日期_末"), {3240, 1425, 990, 360}, &printRequest().dateTo);
    addPrintDate({8730, 1425, 1260, 360}, {9990, 1425, 1170, 360});
    addRule(GroupHeader1, 1815);
    Detail.setHeight(465);
    // The date column names no source column, because Detail_Format writes its text; the others
    // are bound to the columns they name.
    addColumns({{QStringLiteral("客戶簡稱"), 180, 1260, QStringLiteral("txt客戶簡稱"), QStringLiteral("客戶簡稱")},
                {QStringLiteral("工單單號"), 1530, 1170, QStringLiteral("txt工單單號"), QStringLiteral("工單單號")},
                {QStringLiteral("印           件           名           稱"), 2790, 4950, QStringLiteral("txt印件名稱"),
                 QStringLiteral("印件名稱")},
                {QStringLiteral("儲　   位"), 7830, 1620, QStringLiteral("txt儲位"), QStringLiteral("儲位")},
                {QStringLiteral("收 件 日 期"), 9540, 1620, QStringLiteral("fld收件日期"), QString()}},
               1905, 2270, 60, 360, 450);
    Detail.field("txt收件日期", "收件日期", {9540, 60, 900, 360}).mask(QStringLiteral("###/##/##")).hide();
    Detail.field("txt收件時間", "收件時間", {10440, 60, 720, 360}).hide();
    GroupFooter1.setHeight(585);
    addCountFooter({180, 75, 1260, 360}, {1440, 75, 720, 360}, {2160, 75, 540, 360}, 495);
}

void rpt儲位明細表::Detail_Format()
{
    // The mask turns 1130520 into 113/05/20.
    const QString date = report::formatMask(value(QStringLiteral("收件日期")), QStringLiteral("###/##/##"));
    // Trimming removes the joining blank when the time is empty, so a job received without a time
    // prints the date alone.
    Detail["fld收件日期"].setText((date + QLatin1Char(' ') + text(QStringLiteral("收件時間"))).trimmed());
}

namespace {

ReportDescription storageDescription()
{
    ReportDescription d;
    d.name = QStringLiteral("frm儲位明細表");
    d.caption = QStringLiteral("儲位明細表");
    d.container = QStringLiteral("Picture1");
    // The boxes are named after a change date but hold the receipt dates; padded at the print.
    d.dates.push_back(DayRange(QStringLiteral("txt異動日期_起"), QStringLiteral("txt異動日期_末"), QStringLiteral("收件日期:"),
                               QStringLiteral("「收件日期」輸入錯誤!"), false));
    // The customer range; StorageSelection applies it through codeFrom and codeTo.
    d.codes.push_back(CodeRow{});
    return d;
}

} // namespace

frm儲位明細表::frm儲位明細表(QWidget* parent) : ReportWindow(storageDescription(), parent) {}

// The layout gets its request at construction, so rows and printed criteria come from the same
// one.
std::unique_ptr<report::Layout> frm儲位明細表::makeLayout(int)
{
    return std::make_unique<rpt儲位明細表>(printRequest());
}

ORVANE_MENU_WINDOW(frm儲位明細表);

} // namespace mainpanel::reports
