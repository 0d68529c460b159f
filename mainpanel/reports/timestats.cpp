// The time statistics window and its layout: each job taker's jobs with the time of their steps and its
// labour cost at the taker's pay of the receipt month.
#include "mainpanel/menuwindows.h"
#include "mainpanel/reports/reports.h"

#include "platform/db/val.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/waitcursor.h"
#include "shared/core/records/steps.h"
#include "shared/core/session/context.h"
#include "shared/core/values/numbers.h"
#include "shared/widgets/errorbox.h"

namespace mainpanel::reports {

using namespace orvane;

// Builds the row filter and sort order for the report. The date range is added on every call and
// jobs without recorded time are dropped, while the taker range is added only when at least one of
// its two bounds is filled in.
Selection TimeStatsSelection(const orvane::PrintRequest& r)
{
    Selection s;
    s.from = QStringLiteral(R"("耗時統計分析")");
    AddRange(s, QStringLiteral(R"("收件日期")"), TrimBlanks(r.dateFrom), TrimBlanks(r.dateTo));
    AddCondition(s, QStringLiteral(R"("總耗時" > 0)"));
    if (!TrimBlanks(r.codeFrom).isEmpty() || !TrimBlanks(r.codeTo).isEmpty())
        AddRange(s, QStringLiteral(R"("接稿代號")"), TrimBlanks(r.codeFrom), TrimBlanks(r.codeTo));
    // The taker must stay the first sort key. Grouping and the name shown once per taker both rely
    // on a taker's rows being adjacent; otherwise one taker would get several groups and footers.
    s.order = QStringLiteral(R"("接稿代號", "工單單號")");
    return s;
}

namespace {

// Rounds to whole minutes only for display, so callers can keep adding unrounded minutes. Exact
// halves go to the even minute: 2.5 becomes 2 and 3.5 becomes 4.
QString durationOf(double minutes)
{
    return DurationText(qint64(RoundHalfEven(minutes)));
}

// The separator keeps the two parts from running together: without it, "12" with "3" and "1" with
// "23" would give the same key.
QString timeStatsPayKey(const QString& month, const QString& code)
{
    return month + QChar(u'\x1f') + code;
}

} // namespace

// Lays out the sections and binds the plain columns. Fields without a data column are filled by
// name in the Format handlers, so renaming one here means renaming it there too.
rpt耗時統計分析::rpt耗時統計分析(const orvane::PrintRequest& request) : ReportListLayout(QStringLiteral("rpt耗時統計分析"), TimeStatsSelection(request), {}, request)
{
    GroupHeader1.setHeight(2280);
    addCompany({180, 0, 11070, 540});
    addTitle(QStringLiteral("耗時統計分析"), {4335, 540, 2745, 450});
    addPageNumber({8730, 1080, 1260, 360}, {9990, 1080, 1170, 360});
    GroupHeader1.label("lbl收件日期起迄", "收件日期起迄：", {180, 1425, 1800, 360}).wrap(false);
    addCriterion(QStringLiteral("txt收件日期_起"), {1980, 1425, 990, 360}, &printRequest().dateFrom);
    GroupHeader1.label("lbl至", "～", {2970, 1425, 270, 360});
    addCriterion(QStringLiteral("txt收件日期_末"), {3240, 1425, 990, 360}, &printRequest().dateTo);
    addPrintDate({8730, 1425, 1260, 360}, {9990, 1425, 1170, 360});
    addRule(GroupHeader1, 1815, 180, 11250);
    // Must match the first sort column of TimeStatsSelection, since a change of this key is what
    // closes a taker's group.
    group(2).key(QStringLiteral("接稿代號"));
    Detail.setHeight(465);
    addColumns({{QStringLiteral("製　作"), 180, 1080, QStringLiteral("txt接稿人員"), QStringLiteral("接稿人員")},
                {QStringLiteral("工單單號"), 1260, 1170, QStringLiteral("txt工單單號"), QStringLiteral("工單單號")},
                {QStringLiteral("客戶簡稱"), 2430, 1080, QStringLiteral("txt客戶簡稱"), QStringLiteral("客戶簡稱")},
                {QStringLiteral("印         件         名         稱"), 3600, 3780, QStringLiteral("txt印件名稱"),
                 QStringLiteral("印件名稱")},
                {QStringLiteral("成品規格"), 7470, 1170, QStringLiteral("txt成品規格"), QStringLiteral("成品規格")}},
               1905, 2270, 60, 360, 450, 180, 11250);
    GroupHeader1.label("lbl耗時", "耗　時", {8730, 1905, 1170, 360}).wrap(false).fitWidth(1170);
    GroupHeader1.line(QStringLiteral("lin耗時"), {8640, 2270}, {9900, 2270});
    GroupHeader1.label("lbl成本", "成    本", {9990, 1905, 1260, 360}).wrap(false);
    GroupHeader1.line(QStringLiteral("lin成本"), {9990, 2270}, {11250, 2270});
    // Time and cost stay unbound because Detail_Format computes them for each row. The cost field
    // ends at 9990 + 1260 = 11250, level with the right end of the rules.
    Detail.field("txt耗時", {8640, 60, 1260, 360}).right().wrap(false);
    Detail.field("txt成本", {9990, 60, 1260, 360}).right().wrap(false);
    // Hidden fields that carry the step times, the receipt date and the taker code to
    // Detail_Format, which reads them through text() but never prints them.
    for (int n = 1; n <= kStepCount; ++n)
        Detail.field(QStringLiteral("txt耗時分%1").arg(n), {180, 60, 600, 360}).bind(QStringLiteral("耗時分%1").arg(n)).hide();
    Detail.field("txt收件日期", "收件日期", {180, 60, 600, 360}).hide();
    Detail.field("txt接稿代號", "接稿代號", {180, 60, 600, 360}).hide();

    GroupFooter2.setHeight(570);
    GroupFooter2.label("lbl筆數", "筆　數：", {180, 90, 1080, 360}).wrap(false);
    GroupFooter2.field("txt筆數", {1260, 90, 600, 360}).right().wrap(false);
    GroupFooter2.label("lbl總耗時", "總耗時：", {2070, 90, 1080, 360}).wrap(false);
    GroupFooter2.field("txt總耗時", {3150, 90, 1260, 360}).wrap(false);
    GroupFooter2.label("lbl平均耗時", "平均耗時：", {4590, 90, 1320, 360}).wrap(false);
    GroupFooter2.field("txt平均耗時", {5910, 90, 1260, 360}).wrap(false);
    GroupFooter2.label("lbl總成本", "總成本：", {8460, 90, 1080, 360}).wrap(false);
    GroupFooter2.field("txt總成本", {9540, 90, 1710, 360}).right().wrap(false);
    addRule(GroupFooter2, 540, 180, 11250);

    GroupFooter1.setHeight(630);
    GroupFooter1.label("lbl總筆數", "總筆數：", {180, 105, 1080, 360}).wrap(false);
    GroupFooter1.field("txt總筆數", {1260, 90, 600, 390}).size(14).right().wrap(false);
    GroupFooter1.label("lbl全公司耗時", "全公司耗時：", {1980, 105, 1440, 360}).wrap(false);
    GroupFooter1.field("txt全公司耗時", {3420, 90, 1530, 390}).size(14).wrap(false);
    GroupFooter1.label("lbl總平均耗時", "總平均耗時：", {5040, 105, 1440, 360}).wrap(false);
    GroupFooter1.field("txt總平均耗時", {6480, 90, 1530, 390}).size(14).wrap(false);
    GroupFooter1.label("lbl全公司成本", "全公司成本：", {8100, 105, 1440, 360}).wrap(false);
    GroupFooter1.field("txt全公司成本", {9540, 90, 1710, 390}).size(14).right().wrap(false);
    addRule(GroupFooter1, 600, 180, 11250);
}

void rpt耗時統計分析::ActiveReport_Initialize()
{
    ReportListLayout::ActiveReport_Initialize();
    // Read after the base call, from the first row; an empty result leaves the taker blank.
    lastTaker_ = records().isEmpty() ? QString() : TrimBlanks(records().text(records().columnIndex(QStringLiteral("接稿代號")), 0));
}

// Resets the counters and sums for a new run and loads the pay table before any detail line needs
// it.
void rpt耗時統計分析::ActiveReport_ReportStart()
{
    ReportListLayout::ActiveReport_ReportStart();
    lineInGroup_ = groupLines_ = reportLines_ = 0;
    groupMinutes_ = reportMinutes_ = groupCost_ = reportCost_ = 0;
    // Starting with the first row's taker sends that row to the counting branch of Detail_Format,
    // which raises lineInGroup_ from 0 to 1 and so shows the name.
    lastTaker_ = records().isEmpty() ? QString() : TrimBlanks(records().text(records().columnIndex(QStringLiteral("接稿代號")), 0));
    ReadTakerPay();
}

// Fills pay_ with net pay and days worked, keyed by month and taker, for the months found in the
// records. If it returns early or fails, pay_ is empty and every line costs 0.
void rpt耗時統計分析::ReadTakerPay()
{
    pay_.clear();
    const int dates = records().columnIndex(QStringLiteral("收件日期"));
    if (dates < 0)
        return;
    QStringList months;
    for (int row = 0; row < records().rowCount(); ++row) {
        // The first five characters of the receipt date serve as the pay month and must have the
        // same form as 薪資月份. Detail_Format cuts the date the same way for its lookup.
        const QString month = records().text(dates, row).left(5);
        if (!months.contains(month))
            months << month;
    }
    // Without months the query would contain an empty "in ()" list, which is not valid SQL.
    if (months.isEmpty())
        return;
    // One read for the whole report: a detail line costs no round trip to the server.
    db::Params params(months.begin(), months.end());
    // One placeholder for each month keeps the marks in step with params: three months give "?, ?,
    // ?".
    const QString marks = QStringList(months.size(), QStringLiteral("?")).join(u", ");
    ui::WaitCursor wait;
    try {
        db::Connection conn = db::Connection::open(ctx.ConnectionString);
        const db::Rows rows = conn.query(QStringLiteral(R"(select "薪資月份", "員工代號", "實發金額", "實到天數" from "發薪資料")"
                                                        R"( where "薪資月份" in (%1) order by "薪資單號")")
                                             .arg(marks),
                                         params);
        for (const db::Row& r : rows) {
            const QString key = timeStatsPayKey(r.text(0), r.text(1));
            // With several pay slips for one taker and month, the first in 薪資單號 order wins and
            // later ones are ignored.
            if (!pay_.contains(key))
                pay_.insert(key, {db::val(r.text(2)).toDouble(), db::val(r.text(3)).toDouble()});
        }
    } catch (const db::Error& e) {
        // The normal cursor comes back before the message opens. Clearing pay_ drops a partly read
        // table, so the report does not mix real costs with zeros caused by the failure.
        wait.restore();
        pay_.clear();
        orvane::showError(e, ui::Critical, QStringLiteral("取得接稿人薪資錯誤"));
    }
}

// Leaves its result in netPay and daysWorked. Both become 0 when no slip is found, so the previous
// line's pay cannot carry over.
void rpt耗時統計分析::GetTakerPay(const QString& code, const QString& month)
{
    const auto found = pay_.constFind(timeStatsPayKey(month, code));
    netPay = found == pay_.constEnd() ? 0 : found->first;
    daysWorked = found == pay_.constEnd() ? 0 : found->second;
}

// Computes one job line and adds it to the running sums, which the footers print later.
void rpt耗時統計分析::Detail_Format()
{
    const QString taker = TrimBlanks(text(QStringLiteral("接稿代號")));
    if (taker != lastTaker_) {
        lastTaker_ = taker;
        lineInGroup_ = 1;
    } else {
        ++lineInGroup_;
    }
    Detail["txt接稿人員"].setVisible(lineInGroup_ == 1);

    // The job's time is the sum of its step times, and the group sum receives it unrounded.
    double minutes = 0;
    for (int n = 1; n <= kStepCount; ++n)
        minutes += MinutesFromDurationText(text(QStringLiteral("耗時分%1").arg(n)));
    Detail["txt耗時"].setText(durationOf(minutes));
    groupMinutes_ += minutes;

    GetTakerPay(taker, text(QStringLiteral("收件日期")).left(5));
    double cost = 0;
    // Without days worked there is no hourly rate: the line costs 0, as without pay.
    if (netPay != 0 && daysWorked != 0) {
        // The hourly rate assumes eight hours a day and is rounded to two decimals before use. Pay
        // of 30000 over 22 days gives 170.45; 90 minutes then cost 255.675, rounded to 256.
        const double rate = RoundHalfAwayFromZero(netPay / daysWorked / 8.0, 2);
        cost = RoundHalfAwayFromZero(minutes * rate / 60.0, 0);
    }
    Detail["txt成本"].setText(DecimalText(cost));
    // Adds the rounded cost, so the totals equal the sum of the printed lines.
    groupCost_ += cost;
    ++groupLines_;
    ++reportLines_;
}

// Prints the taker's totals, then moves minutes and cost into the report sums and clears the group
// for the next taker. The report footer depends on this having run for each group.
void rpt耗時統計分析::GroupFooter2_Format()
{
    GroupFooter2["txt筆數"].setText(QString::number(groupLines_));
    GroupFooter2["txt總耗時"].setText(durationOf(groupMinutes_));
    // Rounds halves away from zero before durationOf sees the value: 125 minutes over 2 jobs is
    // 62.5 and shows as 63, where durationOf alone would give 62. A group without lines shows 0
    // instead of dividing by zero.
    GroupFooter2["txt平均耗時"].setText(
        durationOf(groupLines_ ? RoundHalfAwayFromZero(groupMinutes_ / groupLines_, 0) : 0));
    reportMinutes_ += groupMinutes_;
    groupMinutes_ = 0;
    GroupFooter2["txt總成本"].setText(DecimalText(groupCost_));
    reportCost_ += groupCost_;
    groupCost_ = 0;
    groupLines_ = 0;
}

// Prints the totals over all takers from the sums handed on by GroupFooter2_Format; only the line
// count comes straight from Detail_Format.
void rpt耗時統計分析::GroupFooter1_Format()
{
    GroupFooter1["txt總筆數"].setText(QString::number(reportLines_));
    GroupFooter1["txt全公司耗時"].setText(durationOf(reportMinutes_));
    // The average is per job, not per taker: 60 minutes over 2 jobs and 120 over 1 give 180 / 3 =
    // 60, not the mean of 30 and 120.
    GroupFooter1["txt總平均耗時"].setText(
        durationOf(reportLines_ ? RoundHalfAwayFromZero(reportMinutes_ / reportLines_, 0) : 0));
    GroupFooter1["txt全公司成本"].setText(DecimalText(reportCost_));
    reportMinutes_ = 0;
    reportCost_ = 0;
}

frm耗時統計分析::frm耗時統計分析(QWidget* parent)
    : ReportWindow(StaffRangeDescription(QStringLiteral("frm耗時統計分析"), QStringLiteral("耗時統計分析"), QStringLiteral("接稿人員:")),
                   parent)
{
}

// Builds a new layout from the window's current print request on each call; the integer argument
// is ignored because there is only one layout.
std::unique_ptr<report::Layout> frm耗時統計分析::makeLayout(int)
{
    return std::make_unique<rpt耗時統計分析>(printRequest());
}

ORVANE_MENU_WINDOW(frm耗時統計分析);

} // namespace mainpanel::reports
