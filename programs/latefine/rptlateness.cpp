/*
 * Lays out the two lateness prints on the shared list and sheet bases, which get the table, key
 * and date column along with a header description. Both layouts own a LatenessMinutes that prints
 * the minutes of the current row, adds them up and writes the sum into a group footer. The rows of
 * a group must all pass through line() before totals() closes it.
 */
#include "rptlateness.h"

#include "shared/core/session/context.h"
#include "shared/core/values/numbers.h"

namespace latefine {

namespace {

using orvane::attendance::AttendanceHeader;

const QString kTable = QStringLiteral("遲到資料");
const QString kKey = QStringLiteral("遲到單號");
const QString kDate = QStringLiteral("遲到日期");

AttendanceHeader listHeader()
{
    AttendanceHeader h;
    h.title = QStringLiteral("遲到明細表");
    h.titleBox = {4230, 540, 2340, 540};
    // The left edges are those of the detail fields further down, so moving a column means
    // changing both places.
    h.headings = {{QStringLiteral("發薪月份"), 90, 1170},
                  {QStringLiteral("遲到日期"), 1440, 1170},
                  {QStringLiteral("遲到時間(分)"), 2790, 1620},
                  {QStringLiteral("備　　　　　　　　　　註"), 4590, 6120}};
    return h;
}

AttendanceHeader sheetHeader()
{
    AttendanceHeader h;
    h.title = QStringLiteral("每日遲到確認單");
    h.titleBox = {3870, 540, 3060, 540};
    h.infoLeft = 8370;
    h.dateWidth = 1080;
    h.headings = {{QStringLiteral("員工代號"), 90, 1080},          {QStringLiteral("員工姓名"), 1260, 1170},
                  {QStringLiteral("遲到日期"), 2520, 1080},        {QStringLiteral("遲到時間"), 3690, 1440},
                  {QStringLiteral("備　　　　　　註"), 5220, 4410}, {QStringLiteral("確　　認"), 9720, 990}};
    return h;
}

} // namespace

// The printed value and the sum come from the same trimmed text, so the total agrees with its
// lines.
void LatenessMinutes::line(const report::Layout& row)
{
    const QString text = orvane::TrimBlanks(row.text(QStringLiteral("遲到時間")));
    line_.setValue(orvane::ValueOfText(text));
    sum_ += orvane::ValueOfText(text);
}

void LatenessMinutes::totals()
{
    total_.setValue(sum_);
    // The object lives through the whole run. Without the reset the next group would start from
    // this sum: after 1480 for one employee, 27 for the next would print as 1507.
    sum_ = 0;
}

rpt遲到明細表::rpt遲到明細表(const orvane::attendance::AttendanceRequest& request)
    : AttendanceListLayout(request, QStringLiteral("rpt遲到明細表"), kTable, kKey, kDate, true, listHeader())
    , minutes(Detail.field("txt遲到時間", {2790, 75, 1440, 360}).mask(QStringLiteral("#,##0")).right(),
              GroupFooter1.field("txt遲到時間合計", {2790, 60, 1440, 420}).mask(QStringLiteral("#,##0")).size(14).bold().right())
{
    Detail.field("txt發薪月份", "發薪月份", {90, 75, 1170, 360}).mask(QStringLiteral("###/##")).center();
    Detail.field("txt遲到日期", "遲到日期", {1440, 75, 1170, 360}).mask(QStringLiteral("###/##/##")).center();
    // A long remark wraps, the line growing to hold it.
    Detail.field("txt備註", "備註", {4590, 75, 6120, 360}).left().wrap(true).canGrow();
}

// The total goes into the footer of the second group here, not the first as in the list, and its
// mask has no separator: 1480 prints as 1480, not as 1,480.
rpt遲到確認單::rpt遲到確認單(const orvane::attendance::AttendanceRequest& request)
    : AttendanceSheetLayout(request, QStringLiteral("rpt遲到確認單"), kTable, kKey, kDate, true, sheetHeader())
    , minutes(Detail.field("txt遲到時間", {3690, 60, 1080, 360}).mask(QStringLiteral("#,##0")).right(),
              GroupFooter2.field("txt遲到時間合計", {3690, 60, 1080, 420}).mask(QStringLiteral("0")).size(14).bold().right())
{
    // The date field keeps the name the sheet was first drawn with.
    Detail.field("txt加班日期", "遲到日期", {2520, 60, 1080, 360}).mask(QStringLiteral("###/##/##")).center();
    // Starts where the minutes box ends, 3690 + 1080 = 4770, and ends at 5130 with the heading
    // above it.
    Detail.label("Label分", "分", {4770, 60, 360, 360}).left();
    Detail.field("txt備註", "備註", {5220, 60, 4410, 360}).left().wrap(true).canGrow();
    GroupFooter2.label("Label合計分", "分", {4770, 90, 360, 360}).left();
}

} // namespace latefine
