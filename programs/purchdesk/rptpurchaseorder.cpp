/*
 * Builds the printed purchase order from a table in which each row is one line of an order. The
 * constructor places the controls by name, and Detail_Format looks them up by the same names to
 * fill them for the current row. The line count, quantity sum and page number run on from row to
 * row, so the rows of one order must stand together and in order. ActiveReport_ReportStart sets
 * the starting values, and Detail_Format resets them where the order number changes.
 * PurchasePrintSpec hands the same rows-per-page constant to the print that pads the table, which
 * keeps page breaks and order ends on the same row.
 */
#include "rptpurchaseorder.h"

#include "shared/core/session/context.h"
#include "shared/reports/letterhead.h"

#include "platform/db/val.h"
#include "platform/report/format.h"

using orvane::TrimBlanks;

namespace purchdesk {

namespace {

// Two decimals are forced for quantities and unit prices, so 12 prints as 12.00.
const QString kQuantityMask = QStringLiteral("###,###,##0.00");
// Whole numbers with grouping: 5678.6 prints as 5,679.
const QString kAmountMask = QStringLiteral("###,###,##0");
// The column rules inside the frame: code, name and size (規格), quantity, unit, unit
// price, amount.
const int kInnerRules[] = {1800, 5040, 6780, 7500, 9240};

// The view's columns copied into the page header.
struct HeaderField {
    // Must match the name given to the control in the constructor, since the fill finds it by this
    // text.
    const char* name;
    // The source column need not share the control's name: 廠商全銜 fills fld廠商名稱.
    const char16_t* column;
};

} // namespace

rpt採購單::rpt採購單(bool withoutPrices) : ArrayLayout(QStringLiteral("rpt採購單")), withoutPrices_(withoutPrices)
{
    // The document's title joins this text with the order number field, as in "採購單 115120001".
    setTitle(QStringLiteral("採購單"), QStringLiteral("fld採購單號"));
    setDefaultFont(QStringLiteral("新細明體"), 11);
    // With this height a page takes 3210 + 5 × 405 + 1620 = 6855 twips, inside the 7130 that the
    // paper height leaves between its margins. A taller header or row has only 275 twips to use
    // up.
    PageHeader.setHeight(3210);
    PageHeader.setWrap(false);
    orvane::Letterhead head(PageHeader);
    head.name("fld公司名稱", {90, 0, 11070, 450}, 22);
    head.line("fld地址", {90, 540, 11070, 270}).size(10);
    head.title("Label4", QStringLiteral("採 購 單"), {4680, 900, 1890, 450}, 16);
    // The right-hand captions and values start 360 twips further left than the layout first
    // had them, so that a telephone number at its longest narrows readably; the vendor's name
    // and address give up that room.
    PageHeader.label("Label6", "頁　　次:", {8190, 1230, 990, 270});
    PageHeader.field("fld頁次", {9180, 1230, 900, 270}).size(10);
    PageHeader.label("Label5", "採購日期:", {270, 1530, 990, 270});
    PageHeader.field("fld採購日期", {1260, 1485, 1605, 300}).size(12);
    PageHeader.label("Label7", "採購單號:", {8190, 1530, 990, 270});
    PageHeader.field("fld採購單號", {9180, 1485, 1650, 300}).size(12);
    PageHeader.label("Label8", "廠商名稱:", {270, 1890, 990, 270});
    // The width given to fitWidth repeats the width of the box; change the two together, or the
    // text is narrowed to the wrong room. The bracket after it starts where this box ends, at 1260
    // + 990 = 2250.
    PageHeader.field("fld廠商代號", {1260, 1890, 990, 270}).fitWidth(990);
    PageHeader.label("Label15", "[", {2250, 1890, 180, 270}).size(10);
    PageHeader.field("fld廠商名稱", {2430, 1845, 5400, 360}).size(14).fitWidth(5400);
    PageHeader.label("Label17", "]", {7830, 1890, 180, 270}).size(10);
    PageHeader.label("Label11", "統一編號:", {8190, 1890, 990, 270});
    PageHeader.field("fld統一編號", {9180, 1890, 1890, 270}).fitWidth(1890);
    PageHeader.label("Label9", "廠商地址:", {270, 2160, 990, 270});
    PageHeader.field("fld送貨地址", {1260, 2160, 6840, 270}).fitWidth(6840);
    PageHeader.label("Label12", "聯絡電話:", {8190, 2160, 990, 270});
    PageHeader.field("fld聯絡電話", {9180, 2160, 1890, 270}).fitWidth(1890);
    PageHeader.label("Label10", "採購人員:", {270, 2430, 990, 270});
    PageHeader.field("fld業務員", {1260, 2430, 1710, 270}).fitWidth(1710);
    PageHeader.label("Label34", "種類:", {3060, 2430, 900, 270});
    PageHeader.field("fld種類", {3690, 2430, 1710, 270});
    PageHeader.label("Label13", "發票號碼:", {8190, 2430, 990, 270});
    PageHeader.field("fld發票號碼", {9180, 2430, 1890, 270}).fitWidth(1890);
    // The number columns hold ten digits with their grouping (a quantity or unit price with
    // its decimals narrowed a little); the name column gives up the room and wraps a long
    // name onto a second line.
    PageHeader.label("Label14", "代　　號", {180, 2880, 1530, 270}).center();
    PageHeader.label("Label19", "名　　　稱　　　規　　　格", {1890, 2880, 3060, 270}).center();
    PageHeader.label("Label20", "數    量", {5130, 2880, 1560, 270}).center();
    PageHeader.label("Label21", "單 位", {6870, 2880, 540, 270}).center();
    PageHeader.label("Label22", "單       價", {7590, 2880, 1560, 270}).center();
    PageHeader.label("Label23", "金    額", {9330, 2880, 1740, 270}).center();
    PageHeader.line(QStringLiteral("Line框上"), {90, 1800}, {11160, 1800});
    PageHeader.line(QStringLiteral("Line框左"), {90, 1800}, {90, 3270});
    PageHeader.line(QStringLiteral("Line框右"), {11160, 1800}, {11160, 3270});
    PageHeader.line(QStringLiteral("Line標題上"), {90, 2790}, {11160, 2790});
    PageHeader.line(QStringLiteral("Line標題下"), {90, 3195}, {11160, 3195});
    // The same positions draw the rules of the rows below, so the columns of caption and rows stay
    // in line. The position is part of the name, which keeps the names distinct.
    for (int x : kInnerRules)
        PageHeader.line(QStringLiteral("Line標題%1").arg(x), {x, 2790}, {x, 3195});

    // A line's long texts print smaller inside their cells: a grown row would push the
    // closing block onto a sheet of its own, numbered as the first.
    Detail.setHeight(kRowHeight);
    // Each cell has the left edge and width of its caption in the page header, and stands 90 twips
    // inside the column rules, except at the right of the code and name cells by the same measure:
    // 1890 + 3060 = 4950 against the rule at 5040.
    Detail.field(QStringLiteral("fld物料代號"), {180, 60, 1530, 270}).shrinkToFit();
    Detail.field(QStringLiteral("fld物料名稱"), {1890, 60, 3060, 270}).shrinkToFit();
    Detail.field(QStringLiteral("fld數量"), {5130, 60, 1560, 270}).right().wrap(false).fitWidth(1560);
    Detail.field(QStringLiteral("fld單位"), {6870, 60, 540, 270}).shrinkToFit();
    Detail.field(QStringLiteral("fld單價"), {7590, 60, 1560, 270}).right().wrap(false).fitWidth(1560);
    Detail.field(QStringLiteral("fld金額"), {9330, 60, 1740, 270}).right().wrap(false);
    Detail.line(QStringLiteral("Line列90"), {90, 0}, {90, kRowHeight});
    for (int x : kInnerRules)
        Detail.line(QStringLiteral("Line列%1").arg(x), {x, 0}, {x, kRowHeight});
    Detail.line(QStringLiteral("Line列11160"), {11160, 0}, {11160, kRowHeight});

    // The closing block, printed only in the tall band of a page's sixth row.
    Detail.box(QStringLiteral("Box結尾"), {90, 405, 11070, 1125});
    Detail.line(QStringLiteral("Line備註"), {450, 405}, {450, 1530});
    Detail.label(QStringLiteral("Label32"), QStringLiteral("備"), {105, 540, 300, 270});
    Detail.label(QStringLiteral("Label33"), QStringLiteral("註"), {90, 1170, 300, 270});
    Detail.field(QStringLiteral("fld備註"), {540, 540, 6870, 540});
    Detail.label(QStringLiteral("lbl項次"), QStringLiteral("產品項次:"), {720, 1170, 990, 270});
    Detail.field(QStringLiteral("lbl產品項次"), {1710, 1170, 1080, 270});
    Detail.label(QStringLiteral("lbl數量"), QStringLiteral("數量合計:"), {3510, 1170, 990, 270});
    Detail.field(QStringLiteral("lbl數量合計"), {4500, 1170, 1530, 270});
    // The totals' cells stand under the unit price and amount columns.
    Detail.line(QStringLiteral("Line合計左"), {7500, 405}, {7500, 1530});
    Detail.line(QStringLiteral("Line合計中"), {9240, 405}, {9240, 1530});
    // The two cross rules cut the block from 405 to 1530 into three bands, ending at 810, 1170 and
    // 1530, one for each total.
    Detail.line(QStringLiteral("Line營業稅上"), {7500, 810}, {11160, 810});
    Detail.line(QStringLiteral("Line總計上"), {7500, 1170}, {11160, 1170});
    Detail.label(QStringLiteral("Label26"), QStringLiteral("合　　計"), {7590, 510, 1170, 270});
    Detail.label(QStringLiteral("Label27"), QStringLiteral("營  業  稅"), {7590, 870, 1170, 270});
    Detail.label(QStringLiteral("Label28"), QStringLiteral("總　　計"), {7590, 1215, 1170, 270});
    Detail.field(QStringLiteral("lbl合計"), {9330, 450, 1740, 360}).size(12);
    Detail.field(QStringLiteral("lbl營業稅"), {9330, 810, 1740, 360}).size(12);
    Detail.field(QStringLiteral("lbl總計"), {9330, 1170, 1740, 360}).size(12);
}

// Sets the sheet and the starting values of the running fields, so that a run does not go on from
// counts left by an earlier one.
void rpt採購單::ActiveReport_ReportStart()
{
    page().paperSize = report::paper::User;
    // The width is already the long side of the landscape sheet: 17008 twips are about 30 cm, 7930
    // about 14 cm.
    page().paperWidth = 17008;
    page().paperHeight = 7930;
    page().orientation = report::Orientation::Landscape;
    page().setMargins(400, 400, 400, 400);
    項次 = 0;
    數量合計 = 0;
    頁次 = 1;
}

// Reads a cell as a number whether the column holds a number or text. Null gives 0, and text goes
// through db::val.
double rpt採購單::numberAt(QStringView column, int row) const
{
    const QVariant& v = records().value(row, column.toString());
    if (v.isNull())
        return 0;
    if (v.typeId() == QMetaType::QString)
        return db::val(v.toString()).toDouble();
    return v.toDouble();
}

// Fills the closing block from the running count and sum and from the order totals that row
// carries. The row is often a blank padding row, so padding rows must carry 合計, 稅額 and 總計 too.
void rpt採購單::showTotals(int row)
{
    Detail[QStringLiteral("lbl產品項次")].setText(QString::number(項次));
    Detail[QStringLiteral("lbl數量合計")].setText(report::plainText(數量合計));
    const char* cells[] = {"lbl合計", "lbl營業稅", "lbl總計"};
    const char16_t* columns[] = {u"合計", u"稅額", u"總計"};
    for (int i = 0; i < 3; ++i) {
        report::Control& c = Detail[cells[i]];
        // Sets the alignment again because a continued page centres these same controls for its
        // marks.
        c.right();
        c.setText(report::formatMask(numberAt(columns[i], row), kAmountMask));
    }
}

// Fills the page header and one row, then decides whether the row ends a page or an order. The
// totals are shown before the counters are reset, and the page number is printed before it is
// raised for the next page.
void rpt採購單::Detail_Format()
{
    const int r = currentRecord();
    const int last = records().lastRow();

    static const HeaderField header[] = {
        {"fld公司名稱", u"公司名稱"}, {"fld採購日期", u"採購日期"}, {"fld採購單號", u"採購單號"},
        {"fld廠商代號", u"廠商代號"}, {"fld廠商名稱", u"廠商全銜"}, {"fld統一編號", u"統一編號"},
        {"fld送貨地址", u"廠商地址"}, {"fld聯絡電話", u"聯絡電話"}, {"fld業務員", u"業務員名稱"},
        {"fld發票號碼", u"發票號碼"}, {"fld種類", u"種類"}};
    for (const HeaderField& h : header)
        PageHeader[h.name].setText(textAt(h.column, r));
    PageHeader[QStringLiteral("fld地址")].setText(textAt(u"公司地址", r) + QStringLiteral("　TEL：") + textAt(u"電話", r));
    PageHeader[QStringLiteral("fld頁次")].setText(QString::number(頁次));

    const QString code = textAt(u"物料代號", r), name = textAt(u"物料名稱", r);
    // A row counts as blank only when code and name are both empty; its numbers are then neither
    // printed nor summed, even if a quantity is stored.
    const bool blank = code.isEmpty() && name.isEmpty();
    Detail[QStringLiteral("fld物料代號")].setText(code);
    Detail[QStringLiteral("fld物料名稱")].setText(name);
    Detail[QStringLiteral("fld單位")].setText(textAt(u"單位", r));
    Detail[QStringLiteral("fld數量")].setText(blank ? QString() : report::formatMask(numberAt(u"數量", r), kQuantityMask));
    // Only the unit price is held back by withoutPrices_; the amount below still prints.
    Detail[QStringLiteral("fld單價")].setText(blank || withoutPrices_ ? QString()
                                                                       : report::formatMask(numberAt(u"單價", r), kQuantityMask));
    Detail[QStringLiteral("fld金額")].setText(blank ? QString() : report::formatMask(numberAt(u"小計", r), kAmountMask));
    if (!blank) {
        ++項次;
        數量合計 += numberAt(u"數量", r);
    }

    // Rows count from 0, so rows 5, 11 and 17 end a page.
    const bool pageEnd = (r + 1) % kRowsPerPage == 0;
    Detail.setHeight(pageEnd ? kClosingHeight : kRowHeight);
    // The last row asks for no new page, which would otherwise leave an empty sheet at the end.
    Detail.setNewPage(pageEnd && r < last ? report::NewPage::After : report::NewPage::None);
    // Set on every row, but it lies below 405 and so shows only in the tall sixth row.
    Detail[QStringLiteral("fld備註")].setText(textAt(u"備註", r));
    // Tested first, so that the next branch does not read a row past the end of the table.
    if (r >= last) {
        showTotals(r);
    } else if (textAt(u"採購單號", r + 1) != textAt(u"採購單號", r)) {
        showTotals(r);
        項次 = 0;
        數量合計 = 0;
        頁次 = 1;
    } else if (pageEnd) {
        // The order goes on: the count and the sum keep running, and only the page number moves.
        // An order of 7 lines shows 7 on its second page.
        ++頁次;
        // Cleared so that the figures of an order closed earlier do not stand on a continued page.
        Detail[QStringLiteral("lbl產品項次")].setText(QString());
        Detail[QStringLiteral("lbl數量合計")].setText(QString());
        const QString marks[] = {QStringLiteral("續"), QStringLiteral("下"), QStringLiteral("頁")};
        const char* cells[] = {"lbl合計", "lbl營業稅", "lbl總計"};
    const char16_t* columns[] = {u"合計", u"稅額", u"總計"};
        for (int i = 0; i < 3; ++i) {
            report::Control& c = Detail[cells[i]];
            c.center();
            c.setText(marks[i]);
        }
    }
}

const orvane::DocumentPrintSpec& PurchasePrintSpec()
{
    // Built once at the first call, so the returned reference stays valid. The entries are
    // positional. The layout above does not read 流程 or 外發單號 from the copied line columns.
    static const orvane::DocumentPrintSpec spec{
        QStringLiteral("採購資料"),
        QStringLiteral("採購單號"),
        QStringLiteral("採購明細"),
        QStringLiteral("採購明細報表"),
        QStringLiteral("採購單查詢"),
        QStringLiteral("序"),
        {QStringLiteral("物料代號"), QStringLiteral("物料名稱"), QStringLiteral("數量"), QStringLiteral("單位"),
         QStringLiteral("單價"), QStringLiteral("小計"), QStringLiteral("流程"), QStringLiteral("外發單號")},
        rpt採購單::kRowsPerPage};
    return spec;
}

} // namespace purchdesk
