/*
 * Prints defect records on a fixed form, with every control placed on the detail band. The
 * constructor builds the form and only stores the request; ActiveReport_Initialize turns the
 * request into SQL through rowQuery and loads the rows, and ActiveReport_ReportStart sets the
 * paper. Bound fields fill themselves from the row, while Detail_Format fills the two kinds that
 * are not bound: the eight tick marks and the company name.
 */
#include "rptdefectrecord.h"

#include "shared/core/session/context.h"
#include "shared/core/exchange.h"
#include "shared/core/records/printrange.h"
#include "shared/reports/letterhead.h"

namespace faultlog {

namespace {

// Positions are in twips, 1440 to the inch; left and top place the square, captionLeft the text to
// its right.
struct Result {
    int left, top, captionLeft;
    const char* caption;
};
// The index is tied to the column: entry i prints 結果(i+1), so 重晒版 at index 1 shows 結果2. Reordering
// the entries would put a tick beside the wrong caption.
const Result kResultMarks[8] = {{1620, 4230, 2070, "重輸出"}, {3240, 4230, 3690, "重晒版"},     {4860, 4230, 5310, "重分色"},
                            {6930, 4230, 7380, "重印"},   {1620, 4680, 2070, "重打樣"},     {3240, 4680, 3690, "重拼版"},
                            {4860, 4680, 5310, "重入圖輸出"}, {6930, 4680, 7380, "重噴墨"}};

} // namespace

rpt錯誤記錄單::rpt錯誤記錄單(const orvane::PrintRequest& request) : Layout(QStringLiteral("rpt錯誤記錄單")), request_(request)
{
    setTitle(QStringLiteral("錯誤記錄單"), QStringLiteral("txt單號"));
    setDefaultFont(QStringLiteral("新細明體"), 12);
    PageHeader.setHeight(0);
    PageFooter.setHeight(0);
    // At 6990 of the 7930 paper height a second band cannot fit below the first, so each record
    // takes its own sheet.
    Detail.setHeight(6990);
    Detail.setWrap(false);
    orvane::Letterhead head(Detail);
    head.name("txt公司名稱", {270, 0, 10710, 540}, 20);
    head.title("Label3", QStringLiteral("錯誤記錄單"), {4320, 630, 2610, 540}, 18);
    Detail.box(QStringLiteral("Shape9"), {270, 900, 720, 630});
    Detail.label("Label59", "補", {270, 900, 720, 630}).size(22).bold().center();
    Detail.label("Label19", "單號：", {8820, 900, 810, 360});
    Detail.field("txt單號", "單號", {9630, 900, 1350, 360});
    Detail.label("Label38", "部門：", {8820, 1260, 810, 360});
    Detail.field("txt部門", "部門", {9630, 1260, 1350, 360});
    Detail.label("Label16", "客　戶", {360, 1710, 900, 360}).center();
    // The code has no room to spill: 1440 + 1170 = 2610, just where the short name starts.
    Detail.field("txt客戶代號", "客戶代號", {1440, 1710, 1170, 360}).fitWidth(1170);
    Detail.field("txt客戶簡稱", "客戶簡稱", {2610, 1710, 2520, 360});
    Detail.label("Label46", "日　期", {5310, 1710, 900, 360}).center();
    // The stored date is seven digits of the ROC calendar: 1130502 prints as 113/05/02.
    Detail.field("txt日期", "日期", {6390, 1710, 1350, 360}).mask(QStringLiteral("###/##/##"));
    Detail.label("Label47", "工單單號", {8100, 1710, 1080, 360}).center();
    Detail.field("txt工單單號", "工單單號", {9360, 1710, 1350, 360});
    Detail.label("Label5", "品　名", {360, 2250, 900, 360}).center();
    Detail.field("txt品名", "品名", {1440, 2250, 6480, 360});
    Detail.label("Label48", "作業人員", {8100, 2250, 1080, 360}).center();
    Detail.field("txt作業人員", "作業人員", {9360, 2250, 1350, 360});
    Detail.label("Label42", "處理方式：", {360, 2790, 1260, 360});
    Detail.field("txt處理方式1", "處理方式1", {1620, 2790, 9270, 360});
    Detail.field("txt處理方式2", "處理方式2", {1620, 3150, 9270, 360});
    Detail.field("txt處理方式3", "處理方式3", {1620, 3510, 9270, 360});
    Detail.label("Label49", "結　　果：", {360, 4230, 1260, 360});
    for (int i = 0; i < 8; ++i) {
        const Result& r = kResultMarks[i];
        // Three controls share each square: the drawn box, the visible mark, and a hidden field
        // bound to the column, which Detail_Format reads to set the mark.
        Detail.box(QStringLiteral("Shape%1").arg(i + 1), {r.left, r.top, 360, 360});
        Detail.field(QStringLiteral("fld結果%1").arg(i + 1), {r.left, r.top, 360, 360}).size(12).center().wrap(true);
        Detail.field(QStringLiteral("txt結果%1").arg(i + 1), {r.left, r.top, 360, 360})
            .bind(QStringLiteral("結果%1").arg(i + 1))
            .hide()
            .wrap(true);
        // The seventh caption has five characters and gets 1440; 5310 + 1440 = 6750 still clears
        // the next square at 6930.
        Detail.label(QStringLiteral("Label%1").arg(50 + i), QString::fromUtf8(r.caption),
                     {r.captionLeft, r.top, i == 6 ? 1440 : 990, 360});
    }
    Detail.label("Label58", "改進方式：", {360, 5220, 1260, 360});
    Detail.field("txt改進方式1", "改進方式1", {1620, 5220, 9270, 360});
    Detail.field("txt改進方式2", "改進方式2", {1620, 5580, 9270, 360});
    Detail.field("txt改進方式3", "改進方式3", {1620, 5940, 9270, 360});
    // A line of 255 bytes takes about four printed lines and the note has no room to grow:
    // a long one prints smaller, on the lines its box holds.
    for (const char* n : {"txt處理方式1", "txt處理方式2", "txt處理方式3", "txt改進方式1", "txt改進方式2", "txt改進方式3"})
        Detail[n].shrinkToFit(6);
    Detail.label("Label45", "接洽人：", {360, 6570, 1080, 360});
    Detail.label("Label23", "重新處理人員：", {5940, 6570, 1800, 360});
    // Wide enough for a name of twenty bytes: nothing stands to its right on the row.
    Detail.field("txt處理人員", "處理人員", {7740, 6570, 2430, 360});

    // The copy legend down the right edge.
    const char* first[] = {"第", "一", "聯", "：", "校", "對", "︵", "白", "︶"};
    const char* second[] = {"第", "二", "聯", "：", "存", "根", "︵", "藍", "︶"};
    // Both arrays must keep nine entries for this loop. The first column ends at 1620 + 8 × 270 +
    // 180 = 3960, above the second at 4050, and both stand right of the frame edge at 10980.
    for (int i = 0; i < 9; ++i) {
        Detail.label(QStringLiteral("Label%1").arg(60 + i), QString::fromUtf8(first[i]),
                     {11070, 1620 + i * 270, 270, i == 8 ? 180 : 270})
            .size(10)
            .wrap(true);
        Detail.label(QStringLiteral("Label%1").arg(69 + i), QString::fromUtf8(second[i]),
                     {11070, 4050 + i * 270, 270, i == 8 ? 180 : 270})
            .size(10)
            .wrap(true);
    }

    auto line = [&](const char* name, QPoint a, QPoint b) { Detail.line(QString::fromUtf8(name), a, b); };
    line("Line7", {270, 1620}, {10980, 1620});
    line("Line2", {270, 1620}, {270, 6390});
    line("Line3", {10980, 1620}, {10980, 6390});
    line("Line5", {270, 6390}, {10980, 6390});
    line("Line9", {270, 2160}, {10980, 2160});
    line("Line10", {270, 2700}, {10980, 2700});
    line("Line15", {270, 4140}, {10980, 4140});
    line("Line16", {270, 5130}, {10980, 5130});
    line("Line8", {1350, 1620}, {1350, 2700});
    line("Line11", {5220, 1620}, {5220, 2160});
    line("Line12", {6300, 1620}, {6300, 2160});
    line("Line13", {8010, 1620}, {8010, 2700});
    line("Line14", {9270, 1620}, {9270, 2700});
    // The last two lines lie below the frame, under the contact and handler names.
    line("Line17", {1350, 6930}, {3240, 6930});
    line("Line18", {7650, 6930}, {9540, 6930});
}

orvane::RowQuery rpt錯誤記錄單::rowQuery(const orvane::PrintRequest& request)
{
    const orvane::KeyCondition c = orvane::PrintKeyCondition(QStringLiteral("單號"), request);
    // Only the condition text goes into %1; the values travel in c.params and must stay paired
    // with that condition.
    return {QStringLiteral(R"(select * from "錯誤記錄單" where %1 order by "單號")").arg(c.where), c.params};
}

void rpt錯誤記錄單::ActiveReport_Initialize()
{
    const orvane::RowQuery q = rowQuery(request_);
    const db::Connection conn = db::Connection::open(orvane::ctx.ConnectionString);
    setRecords(report::Table::fromRows(conn.query(q.sql, q.params)));
}

void rpt錯誤記錄單::ActiveReport_ReportStart()
{
    // 30 × 14 cm: the user size wins over the paper code, lying landscape.
    page().paperSize = report::paper::User;
    // 30 cm × 1440 / 2.54 gives 17008. The width is already the long side, so landscape does not
    // swap the two.
    page().paperWidth = 17008;
    page().paperHeight = 7930;
    page().orientation = report::Orientation::Landscape;
    page().setMargins(300, 500, 300, 0);
}

void rpt錯誤記錄單::Detail_Format()
{
    // Only the text "1" gives a V; null, an empty text, "0" or "Y" give none. The mark is set for
    // either outcome, so a tick cannot carry over from the record before.
    for (int i = 1; i <= 8; ++i) {
        const QVariant flag = Detail[QStringLiteral("txt結果%1").arg(i)].value();
        Detail[QStringLiteral("fld結果%1").arg(i)].setText(!flag.isNull() && flag.toString() == u"1" ? QStringLiteral("V") : QString());
    }
    Detail["txt公司名稱"].setText(company().name);
}

} // namespace faultlog
