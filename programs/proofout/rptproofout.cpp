/*
 * Lays out and fills the proofing order form, a landscape sheet built from absolute boxes. The
 * constructor places the letterhead, the column headings, one line row and, in the same Detail
 * band, the order block that lies below that row. ActiveReport_ReportStart sets the sheet, then
 * Detail_Format runs for each row, choosing the band height, the page break and the texts. Fields
 * are found again by name, "fld" plus the column name, so a field renamed in the constructor must
 * be renamed in Detail_Format too. The paging counts rows in sixes, which holds only while every
 * order fills whole blocks of six.
 */
#include "rptproofout.h"

#include "shared/core/session/context.h"
#include "shared/outsourcing/orderformlayout.h"

#include "platform/db/val.h"
#include "platform/report/format.h"

namespace proofout {

namespace {

// Right edge shared by the frame lines; it equals the end of the last column, 9360 + 1620, and of
// the right-hand header boxes, 9090 + 1890.
constexpr int kRight = 10980;

} // namespace

rpt打樣外發單::rpt打樣外發單() : ArrayLayout(QStringLiteral("rpt打樣外發單"))
{
    setTitle(QStringLiteral("打樣外發單"), QStringLiteral("fld單號"));
    setDefaultFont(QStringLiteral("新細明體"), 11);
    PageHeader.setHeight(3165);
    PageHeader.setWrap(false);
    orvane::OrderFormLayout::placeLetterhead(PageHeader, QStringLiteral("打樣外發單"), 18).border();
    PageHeader.label("Label13", "日　　期：", {8010, 1395, 1170, 270});
    PageHeader.field("fld日期", {9090, 1395, 1890, 270});
    PageHeader.label("Label39", "單　　號：", {180, 1710, 1170, 270});
    PageHeader.field("fld單號", {1260, 1710, 2520, 270});
    PageHeader.label("Label16", "聯絡電話：", {8010, 1710, 1170, 270});
    PageHeader.field("fld聯絡電話", {9090, 1710, 1890, 270});
    PageHeader.label("Label18", "廠商名稱：", {180, 2025, 1170, 270});
    PageHeader.field("fld廠商代號", {1260, 2025, 990, 270});
    PageHeader.field("fld廠商全銜", {2250, 1995, 5310, 315}).size(12);
    PageHeader.label("Label35", "外發人員：", {8010, 2025, 1170, 270});
    PageHeader.field("fld外發人員", {9090, 2025, 1890, 270});
    PageHeader.label("Label20", "地　　址：", {180, 2340, 1170, 270});
    // Widened to just before "晒版人員：" so that an address at its longest narrows readably.
    PageHeader.field("fld地址", {1260, 2340, 6700, 270});
    PageHeader.label("Label36", "晒版人員：", {8010, 2340, 1170, 270});
    PageHeader.field("fld晒版人員", {9090, 2340, 1890, 270});
    orvane::OrderFormLayout::narrowToBoxes(PageHeader);
    // The plate employee is this form's own addition to the header, so its width limit is set
    // here, equal to its box.
    PageHeader["fld晒版人員"].fitWidth(1890);
    PageHeader.line(QStringLiteral("Line標題上"), {90, 2700}, {kRight, 2700});
    PageHeader.line(QStringLiteral("Line標題下"), {90, 3150}, {kRight, 3150});

    struct Column {
        const char* heading;
        int left, width;
        const char* field;
        QRect box;
        bool centred;
    };
    // The columns must stay contiguous: each left plus width is the next left (90 + 1080 = 1170,
    // 1170 + 4410 = 5580) and the last ends at kRight. Left-aligned texts start 90 inside their
    // cell to clear the rule.
    const Column columns[] = {{"工單單號", 90, 1080, "fld工單單號", {90, 90, 1080, 270}, true},
                              {"印　　　件　　　名　　　稱", 1170, 4410, "fld印件名稱", {1260, 45, 4320, 405}, false},
                              {"紙　　　張", 5580, 2160, "fld紙張", {5670, 90, 2070, 270}, false},
                              {"正色", 7740, 540, "fld正色", {7740, 90, 540, 270}, true},
                              {"反色", 8280, 540, "fld反色", {8280, 90, 540, 270}, true},
                              {"特色", 8820, 540, "fld特色", {8820, 90, 540, 270}, true},
                              {"備　　註", 9360, 1620, "fld備註", {9450, 90, 1530, 270}, false}};
    Detail.setHeight(kRowHeight);
    // One pass draws heading, rule and cell of a column, so they cannot drift apart. The left edge
    // also makes the line names unique.
    for (const Column& c : columns) {
        PageHeader.label(QStringLiteral("lbl") + QString::fromUtf8(c.field).mid(3), QString::fromUtf8(c.heading),
                         {c.left, 2790, c.width, 270})
            .center();
        PageHeader.line(QStringLiteral("Line標題%1").arg(c.left), {c.left, 2700}, {c.left, 3165});
        // Smaller inside its cell when longer: a grown row would push the order's block onto a
        // second sheet.
        report::Control& f = Detail.field(c.field, c.box).wrap(true).shrinkToFit();
        if (c.centred)
            f.center();
        Detail.line(QStringLiteral("Line列%1").arg(c.left), {c.left, 0}, {c.left, 465});
    }
    PageHeader.line(QStringLiteral("Line標題右"), {kRight, 2700}, {kRight, 3165});
    Detail.line(QStringLiteral("Line列右"), {kRight, 0}, {kRight, 465});
    Detail.line(QStringLiteral("Line列下"), {90, 465}, {kRight, 465});

    // The order block, below the line part: shown by the sixth row's taller band.
    auto item = [&](const char* caption, int captionLeft, int captionWidth, int top, const char* name, int left, int width) {
        Detail.label(QStringLiteral("cap") + QString::fromUtf8(caption), QString::fromUtf8(caption),
                     {captionLeft, top, captionWidth, 360})
            .wrap(false);
        // A caption without a field name gets no value box: the signature is written by hand.
        if (name)
            Detail.field(name, {left, top, width, 360}).wrap(false);
    };
    // Every top is below kRowHeight (540 against 468), and the last box ends at 1620, above the
    // closing line at 1710.
    item("方式：", 180, 720, 540, "fld方式", 900, 4680);
    item("紙類：", 5580, 720, 540, "fld紙類", 6300, 4590);
    item("金額：", 180, 720, 900, "fld金額", 900, 1980);
    item("版數：", 3240, 720, 900, "fld版數", 3960, 1350);
    item("顏色：", 5580, 720, 900, "fld顏色", 6300, 1350);
    // Undoes the single-line setting that item() gave the field, so long colour texts wrap and
    // shrink in the 1350 wide box.
    Detail["fld顏色"].wrap(true).shrinkToFit();
    item("簽收人：", 7920, 900, 900, nullptr, 0, 0);
    item("備註：", 180, 720, 1260, "fld外發備註", 900, 7020);
    // Starts at 450, a little above the row's bottom line at 465, so the frame has no gap.
    Detail.line(QStringLiteral("Line尾左"), {90, 450}, {90, 1710});
    Detail.line(QStringLiteral("Line尾右"), {kRight, 450}, {kRight, 1710});
    Detail.line(QStringLiteral("Line尾下"), {90, 1710}, {kRight, 1710});
}

void rpt打樣外發單::ActiveReport_ReportStart()
{
    // Paper code 9 with a 17008 × 7920 sheet: the sheet governs, lying landscape as the
    // other outsourcing order forms do.
    page().orientation = report::Orientation::Landscape;
    page().paperSize = report::paper::A4;
    page().paperWidth = 17008;
    page().paperHeight = 7920;
    page().setMargins(400, 300, 400, 0);
}

void rpt打樣外發單::Detail_Format()
{
    // Records count from 0, so rows 5, 11, 17 end a block: (5 + 1) % 6 is 0.
    const int r = currentRecord();
    const int last = records().lastRow();
    const bool blockEnd = (r + 1) % 6 == 0;
    Detail.setHeight(blockEnd ? kBlockHeight : kRowHeight);
    // The last block asks for no new page, otherwise a blank sheet would follow. With 12 rows, row
    // 5 breaks and row 11 does not.
    Detail.setNewPage(blockEnd && r < last ? report::NewPage::After : report::NewPage::None);
    if (r > last)
        return;

    // The header is refilled from the row in hand, so it changes with the order.
    orvane::OrderFormLayout::fillHeader(PageHeader, records(), r);
    PageHeader[QStringLiteral("fld晒版人員")].setText(textAt(u"晒版人員", r));
    // Each of these fields prints the view's column of its name.
    for (const char16_t* column : {u"工單單號", u"印件名稱", u"紙張", u"正色", u"反色", u"特色", u"備註",
                                   u"外發備註", u"版數", u"顏色", u"方式", u"紙類"})
        Detail[QStringLiteral("fld") + QString::fromUtf16(column)].setText(textAt(column, r));
    // Kept out of the loop because the amount passes through a number first; 1500.5 prints as
    // "1500.5".
    Detail[QStringLiteral("fld金額")].setText(report::plainText(db::val(textAt(u"金額", r)).toDouble()));
}

} // namespace proofout
