/*
 * Lays out the printed overtime list on the shared attendance list layout. The constructor places
 * the fields of a line and of the group footer. For each row added, rowAdded writes the two clock
 * times and adds the minutes to a running sum, which groupTotals prints as minutes and hours and
 * then clears for the next group.
 */
#include "rptovertime.h"

#include "shared/core/session/context.h"

namespace overtimedesk {

namespace {

using orvane::attendance::AttendanceHeader;

AttendanceHeader listHeader()
{
    AttendanceHeader h;
    h.title = QStringLiteral("加班明細表");
    h.titleBox = {4230, 540, 2340, 540};
    // Left edge and width repeat those of the field below (發薪月份: 90 and 1080 in both), so a column
    // must be moved in both places. The hours heading is wider than its field, to reach over the
    // unit label.
    h.headings = {{QStringLiteral("發薪月份"), 90, 1080},      {QStringLiteral("加班日期"), 1260, 1170},
                  {QStringLiteral("加班類別"), 2520, 1080},    {QStringLiteral("開始時間"), 3690, 1080},
                  {QStringLiteral("結束時間"), 4860, 1080},    {QStringLiteral("加班時間(分)"), 6030, 1350},
                  {QStringLiteral("加班工時"), 7470, 1170},    {QStringLiteral("備　　　 註"), 8730, 1980}};
    h.match = orvane::attendance::CriterionMatch::BeginsWith;
    h.topMargin = 500;
    h.listByMonth = false;
    return h;
}

// "hh：mm", the hour alone followed by "：", empty only when both parts are.
QString clockText(const QString& hour, const QString& minute)
{
    if (hour.isEmpty() && minute.isEmpty())
        return {};
    return hour + QStringLiteral("：") + minute;
}

} // namespace

// The four controls kept as references name no data column; their texts are set in rowAdded and
// groupTotals.
rpt加班明細表::rpt加班明細表(const orvane::attendance::AttendanceRequest& request)
    : AttendanceListLayout(request, QStringLiteral("rpt加班明細表"), QStringLiteral("加班資料"), QStringLiteral("加班單號"),
                           QStringLiteral("加班日期"), true, listHeader())
    , txt開始時間(Detail.field("txt開始時間", {3690, 75, 1080, 360}).center())
    , txt結束時間(Detail.field("txt結束時間", {4860, 75, 1080, 360}).center())
    , txt加班時間合計(GroupFooter1.field("txt加班時間合計", {6030, 90, 1350, 360}).right())
    , txt加班工時合計(GroupFooter1.field("txt加班工時合計", {7470, 90, 900, 360}).right())
{
    // The mask puts in the slash: 11305 prints as 113/05.
    Detail.field("txt發薪月份", "發薪月份", {90, 75, 1080, 360}).mask(QStringLiteral("###/##")).center();
    Detail.field("txt加班日期", "加班日期", {1260, 75, 1170, 360}).mask(QStringLiteral("###/##/##")).center();
    Detail.field("txt加班類別", "加班類別", {2520, 75, 1080, 360}).center();
    Detail.field("txt加班時間", "加班時間", {6030, 75, 1350, 360}).right();
    // Ten characters of hours are narrowed to the box, clear of the minutes before them.
    Detail.field("txt加班工時", "加班工時", {7470, 75, 900, 360}).right().fitWidth(900);
    Detail.label("Label時", "時", {8400, 75, 270, 360}).left();
    // A long remark wraps, the line growing to hold it.
    Detail.field("txt備註", "備註", {8730, 75, 1980, 360}).left().wrap(true).canGrow();
    GroupFooter1.label("Label合計時", "時", {8400, 90, 270, 360}).left();
}

void rpt加班明細表::rowAdded()
{
    using orvane::TrimBlanks;
    txt開始時間.setText(clockText(TrimBlanks(text(QStringLiteral("開始時"))), TrimBlanks(text(QStringLiteral("開始分")))));
    txt結束時間.setText(clockText(TrimBlanks(text(QStringLiteral("結束時"))), TrimBlanks(text(QStringLiteral("結束分")))));
    // The minutes count by their leading number, as payroll adds them.
    minutes_ += orvane::MoneyOfText(text(QStringLiteral("加班時間")));
}

void rpt加班明細表::groupTotals()
{
    txt加班時間合計.setText(orvane::MoneyText(minutes_));
    // Taken from the summed minutes, not from the rounded hours of the lines: three lines of 100
    // minutes give 5 hours, where 1.67 three times would give 5.01.
    txt加班工時合計.setText(orvane::MoneyText(orvane::MoneyQuotient(minutes_, 60 * orvane::kMoneyUnit, 2)));
    // Without this the next group would start with the minutes of this one.
    minutes_ = 0;
}

} // namespace overtimedesk
