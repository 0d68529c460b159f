/*
 * Builds the three leave prints: a form on half a sheet for one record, a list and a confirmation
 * sheet. The form is a layout of its own that queries its rows in ActiveReport_Initialize, sets
 * its paper in ActiveReport_ReportStart and fills the fields that need formatting in its Format
 * methods. The list and the sheet pass table, key and date column to the shared bases and add a
 * LeaveHours, which prints the days and hours of a row, sums them and writes the totals into a
 * group footer.
 */
#include "rptleave.h"

#include "shared/core/exchange.h"
#include "shared/core/session/context.h"
#include "shared/core/values/rocdate.h"
#include "shared/reports/letterhead.h"

#include "platform/db/db.h"

#include <tuple>

namespace leavedesk {

namespace {

using orvane::FormatAmount;
using orvane::TrimBlanks;

const QString kMonthMask = QStringLiteral("###/##");
// Splits a seven-digit date into year, month and day: 1140301 prints as 114/03/01.
const QString kDateMask = QStringLiteral("###/##/##");

// Turns the request into the row selection of the leave form. The last argument is the same false
// that the list and the sheet give their bases, so the three prints have to be changed together.
orvane::attendance::AttendanceSelection leaveSelection(const orvane::attendance::AttendanceRequest& request)
{
    return orvane::attendance::AttendancePrintCondition(request, QStringLiteral("請假資料"), QStringLiteral("請假日期"), false);
}

// A days or hours value as the lines print it: thousands separators, its own decimals.
QString amountOf(const report::Layout& l, const char* column)
{
    return FormatAmount(TrimBlanks(l.text(QString::fromUtf8(column))));
}

} // namespace

// Writes out the date with its weekday behind it. For 1140315, a Saturday, dayOfWeek() is 6 and
// days[5] gives 六.
QString LeaveDateLine(const QString& roc)
{
    static const QString days[] = {QStringLiteral("一"), QStringLiteral("二"), QStringLiteral("三"), QStringLiteral("四"),
                                   QStringLiteral("五"), QStringLiteral("六"), QStringLiteral("日")};
    const QString words = orvane::RocDateText(roc, orvane::RocDateStyle::DaySpaced);
    const QDate d = orvane::DateFromRoc(roc);
    // An invalid date has dayOfWeek() 0, which would read days[-1], so such a text is returned
    // without a weekday.
    if (!d.isValid())
        return words;
    return words + QStringLiteral("   ( ") + days[d.dayOfWeek() - 1] + QStringLiteral(" )");
}

// Days and hours are summed apart; nothing is carried from hours to days until
// LeaveHours::totals() passes both sums to LeaveTotals.
void LeaveSums::add(const QString& daysText, const QString& hoursText)
{
    days += orvane::MoneyOfText(daysText);
    hours += orvane::MoneyOfText(hoursText);
}

// ---------------------------------------------------------------- the leave form

rpt請假單::rpt請假單(const orvane::attendance::AttendanceRequest& request)
    : Layout(QStringLiteral("rpt請假單"))
    , txt公司名稱(orvane::Letterhead(GroupHeader1).name("txt公司名稱", {180, 0, 10530, 540}, 20))
    , txt員工代號(Detail.field("txt員工代號", {1980, 180, 6030, 360}).wrap(false))
    , txt請假日期(Detail.field("txt請假日期", {1980, 900, 6030, 360}).wrap(false))
    , txt請假工時1(Detail.field("txt請假工時1", {1980, 2340, 1080, 360}).center())
    , txt請假工時2(Detail.field("txt請假工時2", {3600, 2340, 1080, 360}).center())
    , request_(request)
{
    setDefaultFont(QStringLiteral("新細明體"), 16);
    // Grouping by the leave number gives each record its own header, and with the page break in
    // the footer its own sheet.
    group(1).key(QStringLiteral("請假單號"));
    GroupHeader1.setHeight(1800);
    GroupHeader1.setWrap(false);
    orvane::Letterhead(GroupHeader1).title("Label3", QStringLiteral("請　假　單"), {4230, 540, 2430, 540}, 18);
    GroupHeader1.label("Label22", "發薪月份：", {270, 1260, 1890, 450}).bold().left();
    GroupHeader1.field("txt發薪月份", "發薪月份", {1890, 1260, 1710, 450}).mask(kMonthMask).left();
    GroupHeader1.label("Label20", "請假單號：", {7290, 1260, 1800, 450}).bold().left();
    GroupHeader1.field("txt請假單號", "請假單號", {9000, 1260, 1710, 450}).left();

    // Five framed rows, a caption on the left of each.
    Detail.setHeight(5010);
    Detail.setWrap(false);
    Detail.box("Shape1", {180, 0, 10530, 3600});
    Detail.line("Line1", {1800, 0}, {1800, 3600});
    // Numbers the line names through both loops: the four row lines become Line2 to Line5 and the
    // three uprights of the signature box Line6 to Line8.
    int i = 2;
    for (int y : {720, 1440, 2160, 2880})
        Detail.line(QStringLiteral("Line%1").arg(i++), {180, y}, {10710, y});
    const struct {
        const char* name;
        const char* caption;
        int top;
    } captions[] = {{"Label4", "員工姓名", 180}, {"Label5", "請假日期", 900}, {"Label6", "請假類別", 1620},
                    {"Label7", "請假工時", 2340}, {"Label8", "說　　明", 3060}};
    for (const auto& c : captions)
        Detail.label(c.name, c.caption, {270, c.top, 1440, 360}).bold().center();
    Detail.field("txt請假類別", "請假類別", {1980, 1620, 6030, 360});
    Detail.label("Label9", "天", {3060, 2340, 540, 360}).center();
    Detail.label("Label11", "時", {4680, 2340, 720, 360}).center();
    Detail.field("txt說明", "說明", {1980, 3060, 8640, 360});
    // The cells for the signatures of the supervisor and the reviewer stay blank.
    Detail.box("Shape2", {180, 3780, 10530, 1170});
    for (int x : {1800, 5400, 7020})
        Detail.line(QStringLiteral("Line%1").arg(i++), {x, 3780}, {x, 4950});
    Detail.label("Label12", "主　　管", {270, 4140, 1440, 360}).bold().center();
    Detail.label("Label13", "審　　核", {5490, 4140, 1440, 360}).bold().center();

    // The footer prints nothing and exists only for the page break after each form.
    GroupFooter1.setHeight(0);
    GroupFooter1.setNewPage(report::NewPage::After);
}

// Fetches the rows when the report starts up, not in the constructor. The connection is local, so
// the rows are copied into a Table that the layout keeps.
void rpt請假單::ActiveReport_Initialize()
{
    const orvane::attendance::AttendanceSelection s = leaveSelection(request_);
    const db::Connection conn = db::Connection::open(orvane::ctx.ConnectionString);
    setRecords(report::Table::fromRows(conn.query(s.rowsSql({QStringLiteral("請假單號")}), s.params)));
}

void rpt請假單::ActiveReport_ReportStart()
{
    // Half a Letter sheet: its width, half its height.
    page().orientation = report::Orientation::Portrait;
    page().paperSize = report::paper::User;
    const QSize letter = report::paperSizeTwips(report::paper::Letter);
    page().paperWidth = letter.width();
    // Letter is 12240 by 15840 twips, so the form gets 12240 by 7920. Header and detail together
    // take 1800 + 5010 = 6810 of that, and what is added to either must still fit.
    page().paperHeight = letter.height() / 2;
    page().setMargins(400, 300, 400, 0);
}

// The company is set on the layout after it is built, so its name cannot be filled in by the
// constructor.
void rpt請假單::GroupHeader1_Format()
{
    txt公司名稱.setText(company().name);
}

// These four fields were made without a column because their text is composed or formatted here;
// the other fields of the form are bound to a column by name.
void rpt請假單::Detail_Format()
{
    txt請假日期.setText(LeaveDateLine(TrimBlanks(text(QStringLiteral("請假日期")))));
    txt員工代號.setText(TrimBlanks(text(QStringLiteral("員工代號"))) + QChar(0x3000) + TrimBlanks(text(QStringLiteral("員工姓名"))));
    txt請假工時1.setText(amountOf(*this, "請假工時1"));
    txt請假工時2.setText(amountOf(*this, "請假工時2"));
}

// ---------------------------------------------------------------- the leave list and the sheet

namespace {

orvane::attendance::AttendanceHeader listHeader()
{
    orvane::attendance::AttendanceHeader h;
    h.title = QStringLiteral("請假明細表");
    h.titleBox = {4230, 540, 2340, 540};
    h.infoLeft = 8280;
    h.dateWidth = 1170;
    // The heading over the hours spans 4230 to 6390, exactly the two boxes and units that
    // LeaveHours places from 4230 on: 5310 + 810 + 270 = 6390.
    h.headings = {{QStringLiteral("發薪月份"), 90, 1170},         {QStringLiteral("請假日期"), 1440, 1170},
                  {QStringLiteral("請假類別"), 2790, 1260},       {QStringLiteral("請  假   工  時"), 4230, 2160},
                  {QStringLiteral("說　　　　　明"), 6570, 4140}};
    return h;
}

orvane::attendance::AttendanceHeader sheetHeader()
{
    orvane::attendance::AttendanceHeader h;
    h.title = QStringLiteral("每日請假確認單");
    h.titleBox = {3870, 540, 3060, 540};
    h.infoLeft = 8370;
    h.dateWidth = 1080;
    // The hours heading again covers both boxes with their units, from 4950 to 5940 + 630 + 360 =
    // 6930.
    h.headings = {{QStringLiteral("員工代號"), 90, 1080},   {QStringLiteral("員工姓名"), 1260, 1170},
                  {QStringLiteral("請假日期"), 2520, 1080}, {QStringLiteral("請假類別"), 3690, 1170},
                  {QStringLiteral("請假工時"), 4950, 1980}, {QStringLiteral("說　　　明"), 7020, 2610},
                  {QStringLiteral("確　認"), 9720, 990}};
    return h;
}

} // namespace

// Creates the boxes for a row and for the totals at the same left edges, so the sums stand under
// their columns. The references stay valid only as long as the two sections, which belong to the
// layout that owns this object.
LeaveHours::LeaveHours(report::Section& line, report::Section& footer, const Places& at)
    : txt請假工時1(line.field("txt請假工時1", {at.daysLeft, at.lineTop, at.width, 360}).center())
    , txt請假工時2(line.field("txt請假工時2", {at.hoursLeft, at.lineTop, at.width, 360}).center())
    , txt天數(footer.field("txt天數", {at.daysLeft, 90, at.width, 360}).center())
    , txt時數(footer.field("txt時數", {at.hoursLeft, 90, at.width, 360}).center())
{
    // Runs once for the line and once for the footer; the suffix keeps the label names apart, such
    // as Label天 and Label合計天. The sections go in as pointers because a tuple built from the plain
    // references would try to copy them.
    for (auto [s, top, suffix] : {std::tuple{&line, at.lineTop, ""}, std::tuple{&footer, 90, "合計"}}) {
        s->label(QStringLiteral("Label%1天").arg(QString::fromUtf8(suffix)), QStringLiteral("天"),
                 {at.daysLeft + at.width, top, at.unitWidth, 360})
            .center();
        s->label(QStringLiteral("Label%1時").arg(QString::fromUtf8(suffix)), QStringLiteral("時"),
                 {at.hoursLeft + at.width, top, at.unitWidth, 360})
            .center();
    }
}

void LeaveHours::line(const report::Layout& row)
{
    txt請假工時1.setText(amountOf(row, "請假工時1"));
    txt請假工時2.setText(amountOf(row, "請假工時2"));
    // The sums take the column text and not the formatted amounts shown above, so separators added
    // for print play no part in them.
    sums_.add(TrimBlanks(row.text(QStringLiteral("請假工時1"))), TrimBlanks(row.text(QStringLiteral("請假工時2"))));
}

// Ends a group: LeaveTotals turns the two sums into the texts to print.
void LeaveHours::totals()
{
    const orvane::attendance::LeaveTotal t = orvane::attendance::LeaveTotals(sums_.days, sums_.hours);
    txt天數.setText(t.days);
    txt時數.setText(t.hours);
    // Without the reset the days and hours of this group would count again in the next one.
    sums_ = {};
}

// The base is built before the hours member, so Detail and GroupFooter1 already exist when
// LeaveHours adds its boxes to them.
rpt請假明細表::rpt請假明細表(const orvane::attendance::AttendanceRequest& request)
    : AttendanceListLayout(request, QStringLiteral("rpt請假明細表"), QStringLiteral("請假資料"), QStringLiteral("請假單號"),
                           QStringLiteral("請假日期"), false, listHeader())
    , hours(Detail, GroupFooter1, {4230, 810, 270, 5310, 75})
{
    Detail.field("txt發薪月份", "發薪月份", {90, 75, 1170, 360}).mask(kMonthMask).center();
    Detail.field("txt請假日期", "請假日期", {1440, 75, 1170, 360}).mask(kDateMask).center();
    Detail.field("txt請假類別", "請假類別", {2790, 75, 1260, 360}).left();
    // A long remark wraps, the line growing to hold it.
    Detail.field("txt說明", "說明", {6570, 75, 4140, 360}).left().wrap(true).canGrow();
}

// Here the totals belong to the second group, so they go into GroupFooter2; the boxes are narrower
// than in the list, 630 against 810, to leave room for the column to sign in.
rpt請假確認單::rpt請假確認單(const orvane::attendance::AttendanceRequest& request)
    : AttendanceSheetLayout(request, QStringLiteral("rpt請假確認單"), QStringLiteral("請假資料"), QStringLiteral("請假單號"),
                            QStringLiteral("請假日期"), false, sheetHeader())
    , hours(Detail, GroupFooter2, {4950, 630, 360, 5940, 60})
{
    Detail.field("txt請假日期", "請假日期", {2520, 60, 1080, 360}).mask(kDateMask).center();
    Detail.field("txt請假類別", "請假類別", {3690, 60, 1170, 360}).left();
    // The remark ends at 7020 + 2610 = 9630, short of the signing column at 9720; a long one wraps
    // and makes the line taller.
    Detail.field("txt說明", "說明", {7020, 60, 2610, 360}).left().wrap(true).canGrow();
}

} // namespace leavedesk
