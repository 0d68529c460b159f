/*
 * Lays out and fills an order form from one array of rows. The constructor places the controls by
 * name, taking the line columns from the face; Detail_Format later finds them by the same names
 * and sets their texts, so a control renamed in one place must be renamed in the other. Six
 * records make a block, and the band of the sixth grows to uncover the amount, signature and
 * remark placed below the normal row height. The header helpers are static, so another form can
 * apply them to its own page header.
 */
#include "shared/outsourcing/orderformlayout.h"

#include "shared/core/session/context.h"
#include "shared/reports/letterhead.h"

#include "platform/db/val.h"
#include "platform/report/format.h"

namespace orvane {

namespace {

// Right edge of the ruling in twips; the right-hand header boxes end there too, as 9090 + 1890 =
// 10980.
constexpr int kRight = 10980;

} // namespace

report::Control& OrderFormLayout::placeLetterhead(report::Section& header, const QString& title, double titleSize)
{
    Letterhead head(header);
    head.name("fld公司名稱", {90, 0, 10890, 540}, 20);
    head.line("fld公司地址", {90, 540, 10890, 270}).size(10);
    head.line("fld公司電話", {0, 810, 10890, 270}).size(10);
    return head.title("lbl單別", title, {4320, 1170, 2430, 540}, titleSize);
}

// Needs a header that already holds the letterhead and the order fields under these names. Column
// values are read trimmed.
void OrderFormLayout::fillHeader(report::Section& header, const report::Table& rows, int row)
{
    auto at = [&](const char16_t* column) { return TrimBlanks(rows.text(QString::fromUtf16(column), row)); };
    header["fld公司名稱"].setText(at(u"公司名稱"));
    header["fld公司地址"].setText(at(u"公司地址"));
    header["fld公司電話"].setText(TelFaxLine(at(u"電話"), at(u"傳真")));
    header["fld單號"].setText(at(u"單號"));
    header["fld日期"].setText(dateText(at(u"日期")));
    // Each vendor field prints the view's column of its name.
    for (const char16_t* column : {u"廠商代號", u"廠商全銜", u"聯絡電話", u"地址", u"外發人員"})
        header[QStringLiteral("fld") + QString::fromUtf16(column)].setText(at(column));
}

void OrderFormLayout::narrowToBoxes(report::Section& header)
{
    // The page header keeps its height: a code, a name or an address at its longest is
    // narrowed to its box, which holds three quarters of it or more.
    for (const char* name : {"fld廠商代號", "fld廠商全銜", "fld聯絡電話", "fld地址", "fld外發人員"}) {
        report::Control& c = header[name];
        c.fitWidth(c.rect().width());
    }
}

OrderFormLayout::OrderFormLayout(const OrderFormFace& face) : ArrayLayout(face.name), face_(face)
{
    setTitle(face.title, QStringLiteral("fld單號"));
    setDefaultFont(QStringLiteral("新細明體"), 10);
    PageHeader.setHeight(3165);
    PageHeader.setWrap(false);
    placeLetterhead(PageHeader, face.title, 16);
    PageHeader.label("Label39", "單　　號：", {180, 1710, 1170, 270});
    PageHeader.field("fld單號", {1260, 1710, 2520, 270});
    PageHeader.label("Label13", "日　　期：", {8010, 1710, 1170, 270});
    PageHeader.field("fld日期", {9090, 1710, 1890, 270});
    PageHeader.label("Label18", "廠商名稱：", {180, 2025, 1170, 270});
    PageHeader.field("fld廠商代號", {1260, 2025, 990, 270});
    PageHeader.field("fld廠商全銜", {2250, 1995, 5310, 315}).size(12);
    PageHeader.label("Label16", "聯絡電話：", {8010, 2025, 1170, 270});
    PageHeader.field("fld聯絡電話", {9090, 2025, 1890, 270});
    PageHeader.label("Label20", "地　　址：", {180, 2340, 1170, 270});
    PageHeader.field("fld地址", {1260, 2340, 6300, 270});
    PageHeader.label("Label35", "外發人員：", {8010, 2340, 1170, 270});
    PageHeader.field("fld外發人員", {9090, 2340, 1890, 270});
    // Has to follow the fields above, which it looks up by name.
    narrowToBoxes(PageHeader);
    PageHeader.line(QStringLiteral("Line標題上"), {90, 2700}, {kRight, 2700});
    PageHeader.line(QStringLiteral("Line標題下"), {90, 3150}, {kRight, 3150});

    Detail.setHeight(kRowHeight);
    for (const OrderFormColumn& c : face.columns) {
        PageHeader.label(c.headingName, c.heading, {c.headingLeft, 2790, c.headingWidth, 270}).center();
        // The name carries the column's left edge, so two columns of a face must not share one: a
        // left edge of 1260 gives Line標題1260 here and Line列1260 in the row.
        PageHeader.line(QStringLiteral("Line標題%1").arg(c.headingLeft), {c.headingLeft, 2700}, {c.headingLeft, 3225});
        // A value longer than its cell prints smaller inside it: a grown row would push the
        // block's amount and signature onto a second sheet.
        Detail.field(c.fieldName, c.field).wrap(true).shrinkToFit();
        Detail.line(QStringLiteral("Line列%1").arg(c.headingLeft), {c.headingLeft, 0}, {c.headingLeft, 465});
    }
    PageHeader.line(QStringLiteral("Line標題右"), {kRight, 2700}, {kRight, 3225});
    Detail.line(QStringLiteral("Line列右"), {kRight, 0}, {kRight, 465});
    Detail.line(QStringLiteral("Line列下"), {90, 465}, {kRight, 465});

    // The footer part of the band, below 450 twips: shown by the sixth row's taller band.
    Detail.label(QStringLiteral("Label51"), QStringLiteral("金額："), {180, 630, 720, 360});
    Detail.field(QStringLiteral("fld金額"), {900, 630, 1170, 360}).wrap(false).fitWidth(1170);
    Detail.label(QStringLiteral("Label47"), QStringLiteral("簽收人："), {7920, 630, 900, 360});
    Detail.label(QStringLiteral("Label43"), QStringLiteral("備註："), {180, 990, 720, 360});
    Detail.field(QStringLiteral("fld外發備註"), {900, 990, 9990, 360}).wrap(false);
    Detail.line(QStringLiteral("Line尾左"), {90, 450}, {90, 1440});
    Detail.line(QStringLiteral("Line尾右"), {kRight, 450}, {kRight, 1440});
    Detail.line(QStringLiteral("Line尾下"), {90, 1440}, {kRight, 1440});
}

void OrderFormLayout::ActiveReport_ReportStart()
{
    // Paper code 9 with a 17008 × 7920 sheet: the sheet governs, lying landscape.
    page().orientation = report::Orientation::Landscape;
    page().paperSize = report::paper::A4;
    page().paperWidth = 17008;
    page().paperHeight = 7920;
    // The height left is 7920 - 400 = 7520 twips. A header of 3165, five rows of 468 and the sixth
    // band of 1530 take 7035, so one block fits a sheet.
    page().setMargins(400, 400, 400, 0);
}

QString OrderFormLayout::dateText(const QString& roc)
{
    const QString d = TrimBlanks(roc);
    if (d.isEmpty())
        return d;
    // Converting the year to a number drops its leading zero: "0990105" gives 99/01/05 and
    // "1130305" gives 113/03/05.
    return QString::number(db::val(d.left(3)).toLongLong()) + u'/' + d.mid(3, 2) + u'/' + d.right(2);
}

void OrderFormLayout::Detail_Format()
{
    const int r = currentRecord();
    const int last = records().lastRow();
    // Records count from 0, so blocks end at 5, 11, 17 and so on.
    const bool blockEnd = (r + 1) % kRowsPerBlock == 0;
    Detail.setHeight(blockEnd ? kFooterHeight : kRowHeight);
    // By these heights a seventh row would still fit (7035 + 468 = 7503 of 7520), so the break
    // must be explicit. The last record gets none, which avoids an empty sheet at the end.
    Detail.setNewPage(blockEnd && r < last ? report::NewPage::After : report::NewPage::None);
    // Past the last record there is nothing to read, but the band's height and break are already
    // set for this pass.
    if (r > last)
        return;

    fillHeader(PageHeader, records(), r);
    for (const OrderFormColumn& c : face_.columns)
        Detail[c.fieldName].setText(textAt(c.column(), r));
    Detail[QStringLiteral("fld金額")].setText(report::plainText(db::val(textAt(u"金額", r)).toDouble()));
    Detail[QStringLiteral("fld外發備註")].setText(textAt(u"外發備註", r));
}

} // namespace orvane
