/*
 * Lays out the printed invoice. The constructor places labels and fields in a page header and one
 * line band, the report start sets paper and margins from the offsets in globals_, and
 * Detail_Format then fills both bands from the current row. Paging rests on the row number alone,
 * so the rows must arrive with every invoice filled to a multiple of four. InvoicesOfRows turns
 * such rows into a list of invoice numbers, the form MarkInvoicesPrinted takes.
 */
#include "rptinvoprint.h"

#include "shared/core/session/context.h"
#include "shared/core/values/numbers.h"
#include "shared/reports/letterhead.h"

#include <QRegularExpression>

using orvane::TrimBlanks;

namespace invoprint {

rptInvoprint_xp::rptInvoprint_xp(invoprint::PrintGlobals globals)
    : ArrayLayout(QStringLiteral("rptInvoprint_xp")), globals_(std::move(globals))
{
    // The form is pre-numbered: the invoice's number is not printed but names the document.
    setTitle(QStringLiteral("發票"));
    setDefaultFont(QStringLiteral("新細明體"), 9);
    PageHeader.setHeight(2180);
    PageHeader.setWrap(false);
    // The form's own small letterhead: name and address in the body face.
    orvane::Letterhead head(PageHeader);
    head.line("fld公司名稱", {180, 540, 3240, 255});
    PageHeader.label("Label1", "統編:", {630, 750, 720, 225});
    PageHeader.field("fld統一編號", {1080, 750, 900, 225});
    PageHeader.label("Label2", "TEL:", {1875, 750, 630, 225});
    PageHeader.field("fld電話", {2295, 750, 1395, 225});
    head.line("fld公司地址", {180, 960, 3240, 255});
    // The time's box begins inside the date's: the date is narrowed to end a little before it.
    constexpr int kDateLeft = 630, kTimeLeft = 1440, kGap = 75;
    // At its full width the date would run 630 + 855 − 1440 = 45 into the time; fitted to 1440 −
    // 630 − 75 = 735 it ends 75 before it.
    PageHeader.field("fld建檔日期", {kDateLeft, 1170, 855, 225}).fitWidth(kTimeLeft - kDateLeft - kGap);
    PageHeader.field("fld建檔時間", {kTimeLeft, 1170, 480, 225});
    PageHeader.label("Label3", "統一編號:", {630, 1375, 900, 225});
    PageHeader.field("fld客戶統一編號", {1440, 1375, 900, 225});
    PageHeader.field("fld課稅別", {2340, 1375, 870, 225});
    PageHeader.field("fld客戶全銜", {630, 1575, 3060, 225});

    Detail.setHeight(kLineHeight);
    Detail.setWrap(false);
    Detail.field("fld發票品名", {180, 0, 3150, 225});
    Detail.label("lbl數量", "數量:", {180, 210, 630, 225});
    Detail.field("fld數量", {720, 210, 810, 225}).right();
    Detail.label("lbl單價", "單價:", {1620, 210, 630, 225});
    Detail.field("fld單價", {2070, 210, 990, 225}).right();
    Detail.label("lblTXTZ", "元", {3060, 210, 270, 225});
    Detail.label("lbl金額", "金額:", {1620, 420, 630, 225});
    Detail.field("fld金額", {2070, 420, 990, 225}).right();
    Detail.label("lbl元", "元", {3060, 420, 270, 225});
    // From here on everything lies below the 630 of an ordinary line band and belongs to the
    // page's fourth, 2340 high: the lowest boxes end at 1995 + 225 = 2220.
    Detail.label("Label8", "備註:", {210, 810, 630, 225});
    Detail.field("fld備註1", {720, 810, 2610, 225});
    Detail.field("fld備註2", {720, 1020, 2610, 225});
    Detail.field("fld備註3", {720, 1230, 2610, 225});
    Detail.label("fld合計", "", {1530, 1575, 1530, 225}).size(10).right();
    Detail.label("Label9", "元", {3060, 1575, 270, 225}).size(10);
    Detail.label("fld稅額", "", {1530, 1785, 1530, 225}).size(10).right();
    Detail.label("Label10", "元", {3060, 1785, 270, 225}).size(10);
    Detail.label("fld總計", "", {1530, 1995, 1530, 225}).size(10).right();
    Detail.label("Label11", "元", {3060, 1995, 270, 225}).size(10);
}

int rptInvoprint_xp::offsetOf(const QString& text, int fallback)
{
    // At most eight digits, so toInt cannot overflow; a sign, a decimal point or a longer number
    // gives the fallback, as "-50" does.
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,8}$"));
    const QString t = TrimBlanks(text);
    return digits.match(t).hasMatch() ? t.toInt() : fallback;
}

void rptInvoprint_xp::ActiveReport_ReportStart()
{
    // Half a Letter sheet, the user size itself: no printer is asked.
    page().paperSize = report::paper::User;
    // At 1440 twips to the inch this is 8.5 by 5.5 inches.
    page().paperWidth = 12240;
    page().paperHeight = 7920;
    page().orientation = report::Orientation::Portrait;
    page().setMargins(offsetOf(globals_.leftOffset, 0), offsetOf(globals_.topOffset, 400), 0, 0);
}

void rptInvoprint_xp::Detail_Format()
{
    const int r = currentRecord();
    const int last = records().lastRow();
    if (r > last)
        return;
    // Rows count from 0, so r = 3 gives (3 + 1) % 4 = 0 and closes the page with the tall band;
    // rows 0 to 2 get the low one.
    const bool pageEnd = (r + 1) % kLinesPerPage == 0;
    Detail.setHeight(pageEnd ? kLastLineHeight : kLineHeight);
    // The last row of all asks for no new page, as nothing follows it. None is set outright
    // because the same band is used again for the next row and would keep the earlier setting.
    Detail.setNewPage(pageEnd && r < last ? report::NewPage::After : report::NewPage::None);

    noteKey(textAt(u"發票號碼", r));
    PageHeader[QStringLiteral("fld公司名稱")].setText(globals_.companyName);
    PageHeader[QStringLiteral("fld公司地址")].setText(globals_.companyAddress);
    PageHeader[QStringLiteral("fld電話")].setText(globals_.companyPhone);
    PageHeader[QStringLiteral("fld統一編號")].setText(globals_.companyTaxId);
    PageHeader[QStringLiteral("fld建檔日期")].setText(textAt(u"建檔日期", r));
    PageHeader[QStringLiteral("fld建檔時間")].setText(textAt(u"建檔時間", r));
    PageHeader[QStringLiteral("fld客戶全銜")].setText(textAt(u"客戶全銜", r));
    PageHeader[QStringLiteral("fld客戶統一編號")].setText(textAt(u"統一編號", r));
    PageHeader[QStringLiteral("fld課稅別")].setText(textAt(u"課稅別", r));

    auto amount = [&](const char16_t* column) { return orvane::FormatAmount(textAt(column, r)); };
    const QString name = textAt(u"發票品名", r);
    Detail[QStringLiteral("fld發票品名")].setText(name);
    Detail[QStringLiteral("fld數量")].setText(amount(u"數量"));
    Detail[QStringLiteral("fld單價")].setText(amount(u"單價"));
    Detail[QStringLiteral("fld金額")].setText(QStringLiteral("$ ") + amount(u"金額"));
    Detail[QStringLiteral("fld備註1")].setText(textAt(u"備註1", r));
    Detail[QStringLiteral("fld備註2")].setText(textAt(u"備註2", r));
    Detail[QStringLiteral("fld備註3")].setText(textAt(u"備註3", r));
    Detail[QStringLiteral("fld合計")].setText(QStringLiteral("$ ") + amount(u"合計"));
    Detail[QStringLiteral("fld稅額")].setText(QStringLiteral("$ ") + amount(u"稅額"));
    Detail[QStringLiteral("fld總計")].setText(QStringLiteral("$ ") + amount(u"總計"));

    // A filler line prints no captions.
    const bool filler = name.isEmpty();
    // The amount's text begins with "$ " even when there is no amount, so it is hidden along with
    // the captions. Remarks and totals are not in this list and still print when the page's last
    // row is a filler.
    for (const char* c : {"lbl數量", "lbl單價", "lbl金額", "lbl元", "fld金額"})
        Detail[c].setVisible(!filler);
    Detail[QStringLiteral("lblTXTZ")].setText(filler ? QString() : QStringLiteral("元"));
}

QStringList InvoicesOfRows(const report::Table& rows)
{
    QStringList out;
    for (int r = 0; r < rows.rowCount(); ++r) {
        const QString n = rows.text(0, r);
        // Only the last number kept is compared, so the rows of an invoice must be adjacent: four
        // rows of one and four of the next give two entries.
        if (out.isEmpty() || out.back() != n)
            out << n;
    }
    return out;
}

} // namespace invoprint
