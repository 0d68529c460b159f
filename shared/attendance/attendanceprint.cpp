/*
 * Turns a print request into one parameterised condition and lays out the selected rows in groups.
 * The base layout builds the condition when constructed, reads the rows in ActiveReport_Initialize
 * and resets its counters in ActiveReport_ReportStart. The derived layouts then report each detail
 * through rowLaidOut and the end of the counted group through groupEnded, which call the rowAdded
 * and groupTotals hooks. The order list given to the base drives both the sorting and the key of
 * group 1, so the two stay in step.
 */
#include "attendanceprint.h"

#include "shared/core/exchange.h"
#include "shared/core/session/context.h"
#include "shared/core/values/fields.h"
#include "shared/core/values/rocdate.h"
#include "shared/reports/letterhead.h"

namespace orvane::attendance {

namespace {

using db::q;

// A last date of nines (or none) leaves the range open upwards.
bool openLastDate(const QString& to)
{
    // An empty text never enters the loop and so counts as open; "1149999" stops at its first
    // digit and remains a real bound.
    for (QChar c : to) {
        if (c != u'9')
            return false;
    }
    return true;
}

// The two header lines and the headings, each underlined across its width.
void addHeadings(report::Section& s, const std::vector<AttendanceHeading>& headings)
{
    s.line("line標題", {90, 1815}, {10710, 1815}, 3);
    // The index keeps the control names distinct: lbl欄0 and line欄0 for the first heading, lbl欄1
    // and line欄1 for the next.
    int i = 0;
    for (const AttendanceHeading& h : headings) {
        // A heading a little wider than its column is narrowed to it.
        s.label(QStringLiteral("lbl欄%1").arg(i), h.text, {h.left, 1905, h.width, 360}).center().wrap(false).fitWidth(h.width);
        s.line(QStringLiteral("line欄%1").arg(i), {h.left, 2265}, {h.left + h.width, 2265}, 1);
        ++i;
    }
}

} // namespace

QString AttendanceSelection::countSql() const
{
    // Has the same placeholders as rowsSql, so params must be bound with it in the same order.
    return QStringLiteral("select count(*) from %1 where %2").arg(q(table), where);
}

QString AttendanceSelection::rowsSql(const QStringList& order) const
{
    QStringList cols;
    for (const QString& c : order)
        cols << q(c);
    // The order list must name at least one column, or the statement would end in a bare "order
    // by".
    return QStringLiteral("select * from %1 where %2 order by %3").arg(q(table), where, cols.join(u", "));
}

AttendanceSelection AttendancePrintCondition(const AttendanceRequest& request, const QString& table, const QString& dateColumn, bool wildcards,
                                             CriterionMatch match)
{
    AttendanceSelection s;
    s.table = table;
    QStringList where;
    // The escape clause belongs to the text made by db::likeLiteral below; the two must change
    // together.
    const QString like = wildcards ? QStringLiteral("like ?") : QStringLiteral("like ? escape '\\'");
    // Serves both kinds of match: "114" becomes "114%" for BeginsWith and "%114%" for Contains.
    auto contains = [&](const QString& text) {
        const QString t = wildcards ? text : db::likeLiteral(text);
        return match == CriterionMatch::BeginsWith ? t + u'%' : u'%' + t + u'%';
    };
    if (!request.month.isEmpty()) {
        where << QStringLiteral("%1 %2").arg(q(QStringLiteral("發薪月份")), like);
        // Values are bound by position, so each is pushed right after the condition holding its
        // placeholder.
        s.params.push_back(contains(request.month));
    }
    // The dates bound the column itself, so its index serves.
    if (!request.dateFrom.isEmpty()) {
        where << QStringLiteral("%1 >= ?").arg(q(dateColumn));
        s.params.push_back(request.dateFrom);
    }
    // An open end adds no condition at all, so it does not drop rows whose date is null, as a
    // comparison would.
    if (!openLastDate(request.dateTo)) {
        where << QStringLiteral("%1 <= ?").arg(q(dateColumn));
        s.params.push_back(request.dateTo);
    }
    if (!request.employee.isEmpty()) {
        where << QStringLiteral("(%1 %3 or %2 %3)").arg(q(QStringLiteral("員工代號")), q(QStringLiteral("員工姓名")), like);
        // Pushed twice, once for the code and once for the name. The parentheses around the pair
        // keep its "or" from loosening the other conditions.
        s.params.push_back(contains(request.employee));
        s.params.push_back(contains(request.employee));
    }
    // Both statements write "where" unconditionally, so an empty condition would break them.
    s.where = where.isEmpty() ? QStringLiteral("1 = 1") : where.join(QStringLiteral(" and "));
    return s;
}

LeaveTotal LeaveTotals(Money days, Money hours)
{
    // Only whole hours are carried, and the fraction is set aside first. With 1 day and 17.5
    // hours, whole is 17: 17 / 8 adds 2 days, 17 % 8 leaves 1 hour, and the result is 3 days and
    // 1.5 hours.
    const Money whole = hours / kMoneyUnit;
    const Money fraction = hours - whole * kMoneyUnit;
    return {MoneyText(days + (whole / 8) * kMoneyUnit), MoneyText((whole % 8) * kMoneyUnit + fraction)};
}

// ---------------------------------------------------------------- the bases

AttendanceLayout::AttendanceLayout(const AttendanceRequest& request, const QString& name, const QString& table, const QString& dateColumn, bool wildcards,
                                   const AttendanceHeader& header, const QStringList& order, int footerLevel)
    : Layout(name)
    , txt公司名稱(Letterhead(GroupHeader1).name("txt公司名稱", {90, 0, 10620, 540}, 20))
    , txt頁次(GroupHeader1.field("txt頁次", {header.infoLeft + 1260, 1080, 810, 360}).left())
    , txt印表日期(GroupHeader1.field("txt印表日期", {header.infoLeft + 1260, 1425, header.dateWidth, 360}).left())
    , txt筆數(groupFooter(footerLevel).field("txt筆數", {1350, 90, 630, 360}).center())
    , selection_(AttendancePrintCondition(request, table, dateColumn, wildcards, header.match))
    , order_(order)
    , topMargin_(header.topMargin)
{
    setDefaultFont(QStringLiteral("新細明體"), 12);
    // Group 1 breaks when the first sort column changes; rows sorted by another column first would
    // split a group into several.
    group(1).key(order.first()).repeatHeader();
    // Just tall enough for the heading underlines at 2265.
    GroupHeader1.setHeight(2280);
    GroupHeader1.setWrap(false);
    Letterhead(GroupHeader1).title("Label1", header.title, header.titleBox, 18);
    GroupHeader1.label("Label10", "頁　　次：", {header.infoLeft, 1080, 1260, 360}).center();
    GroupHeader1.label("Label6", "印表日期：", {header.infoLeft, 1425, 1260, 360}).center();
    addHeadings(GroupHeader1, header.headings);
    Detail.setWrap(false);
    // The footer that already holds txt筆數: level 1 for the list per employee, level 2 for the
    // sheet.
    report::Section& footer = groupFooter(footerLevel);
    footer.setWrap(false);
    footer.label("Label合計", "合　　計：", {90, 90, 1260, 360}).left();
    footer.label("Label件", "件", {1980, 90, 360, 360}).left();
    footer.line("line合計", {90, 540}, {10710, 540}, 1);
}

void AttendanceLayout::ActiveReport_Initialize()
{
    // The connection string must be set in the session context before the layout is initialised.
    const db::Connection conn = db::Connection::open(ctx.ConnectionString);
    setRecords(report::Table::fromRows(conn.query(selection_.rowsSql(order_), selection_.params)));
}

void AttendanceLayout::ActiveReport_ReportStart()
{
    page().orientation = report::Orientation::Portrait;
    page().paperSize = report::paper::Letter;
    page().paperWidth = 0;
    page().paperHeight = 0;
    // Left, top, right, bottom; only the top margin varies with the header.
    page().setMargins(400, topMargin_, 400, 1000);
    pages_.reset();
    rows_ = 0;
}

void AttendanceLayout::GroupHeader1_Format()
{
    // The header repeats on further pages, so the current group's key goes along to number the
    // pages within that group.
    txt頁次.setValue(pages_.next(TrimBlanks(text(order_.first()))));
    txt公司名稱.setText(company().name);
    txt印表日期.setText(TodayRocSlashed());
}

void AttendanceLayout::rowLaidOut()
{
    // Detail_Format has to come here once per row, or the printed count is wrong.
    ++rows_;
    rowAdded();
}

void AttendanceLayout::groupEnded()
{
    // The count is written before it is cleared; the next group then starts again from 0.
    txt筆數.setValue(rows_);
    groupTotals();
    rows_ = 0;
}

// ---------------------------------------------------------------- the list per employee

AttendanceListLayout::AttendanceListLayout(const AttendanceRequest& request, const QString& name, const QString& table, const QString& keyColumn,
                                           const QString& dateColumn, bool wildcards, const AttendanceHeader& header)
    : AttendanceLayout(request, name, table, dateColumn, wildcards, header,
                       header.listByMonth ? QStringList{QStringLiteral("員工代號"), QStringLiteral("發薪月份"), dateColumn, keyColumn}
                                          : QStringList{QStringLiteral("員工代號"), dateColumn, keyColumn},
                       1)
    // A code of ten wide glyphs is narrowed to its box, clear of the name.
    , txt員工代號(GroupHeader1.field("txt員工代號", "員工代號", {1350, 1425, 1080, 360}).left().fitWidth(1080))
    , txt員工姓名(GroupHeader1.field("txt員工姓名", "員工姓名", {2430, 1425, 1350, 360}).left())
{
    GroupHeader1.label("Label23", "員工姓名：", {90, 1425, 1260, 360}).center();
    // Leaves room for the row's underline at 450.
    Detail.setHeight(465);
    Detail.line("line明細", {90, 450}, {10710, 450}, 1);
    GroupFooter1.setHeight(585);
    GroupFooter1.setNewPage(report::NewPage::After);
}

void AttendanceListLayout::Detail_Format()
{
    rowLaidOut();
}

void AttendanceListLayout::GroupFooter1_Format()
{
    // This layout passes footer level 1 to the base, so the count is closed here.
    groupEnded();
}

// ---------------------------------------------------------------- the sheet per pay month

AttendanceSheetLayout::AttendanceSheetLayout(const AttendanceRequest& request, const QString& name, const QString& table, const QString& keyColumn,
                                             const QString& dateColumn, bool wildcards, const AttendanceHeader& header)
    : AttendanceLayout(request, name, table, dateColumn, wildcards, header,
                       {QStringLiteral("發薪月份"), QStringLiteral("員工代號"), dateColumn, keyColumn}, 2)
    , txt發薪月份(GroupHeader1.field("txt發薪月份", "發薪月份", {1350, 1425, 1440, 360}).left().mask(QStringLiteral("###/##")))
    // Code and name of their full lengths narrowed to their boxes, clear of each other.
    , txt員工代號(Detail.field("txt員工代號", "員工代號", {90, 60, 1080, 360}).left().fitWidth(1080))
    , txt員工姓名(Detail.field("txt員工姓名", "員工姓名", {1260, 60, 1170, 360}).left().fitWidth(1170))
{
    // Matches the second sort column, so the counted footer totals one employee within one pay
    // month.
    group(2).key(QStringLiteral("員工代號"));
    GroupHeader1.label("Label12", "發薪月份：", {90, 1425, 1260, 360}).left();
    GroupHeader2.setHeight(0);
    Detail.setHeight(450);
    GroupFooter2.setHeight(570);
    GroupFooter2.line("line合計上", {90, 0}, {10710, 0}, 1);
    // Without height of its own, this footer serves only to start a new page after the month.
    GroupFooter1.setHeight(0);
    GroupFooter1.setNewPage(report::NewPage::After);
}

void AttendanceSheetLayout::ActiveReport_ReportStart()
{
    // The base call sets the margins and clears the page and row counters, so it must stay.
    AttendanceLayout::ActiveReport_ReportStart();
    first_ = true;
}

void AttendanceSheetLayout::Detail_Format()
{
    // Code and name stand on the first line of each employee within each pay month.
    const QString code = TrimBlanks(text(QStringLiteral("員工代號")));
    const QString month = TrimBlanks(text(QStringLiteral("發薪月份")));
    // E01 in 11405 followed by E01 in 11406 prints the name again, because the month differs.
    // first_ covers an opening row whose code and month are both empty, which would equal the
    // initial empty texts.
    const bool firstLine = first_ || code != lastCode_ || month != lastMonth_;
    first_ = false;
    lastCode_ = code;
    lastMonth_ = month;
    // Set on every row in both directions, since the same controls serve all rows. An employee
    // running on to another page does not get the name repeated there.
    txt員工代號.setVisible(firstLine);
    txt員工姓名.setVisible(firstLine);
    rowLaidOut();
}

void AttendanceSheetLayout::GroupFooter2_Format()
{
    groupEnded();
}

} // namespace orvane::attendance
