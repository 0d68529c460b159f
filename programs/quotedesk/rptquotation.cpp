/*
 * Lays out and fills a printed quotation in four variants that share one set of layout code.
 * makeVariant works out what sets a variant apart, VariantOf builds the four once and hands out
 * references, and the constructor places the controls by that data. At print time the start event
 * sets the page and clears the running values, then Detail_Format takes the current row of the
 * table and writes header, item and foot texts from it. The rows must be handed over before the
 * run, and the page breaks count on a quotation filling whole pages of fifteen rows.
 */
#include "rptquotation.h"

#include "shared/core/session/context.h"
#include "shared/core/values/numbers.h"

#include "platform/db/val.h"
#include "platform/report/format.h"

namespace quotedesk {

using orvane::TrimBlanks;

namespace {

const QString kBody = QStringLiteral("新細明體");
const QString kTitle = QStringLiteral("標楷體");
const QString kAmountMask = QStringLiteral("###,###,##0");
const QChar kIdeographicSpace(0x3000);

// The thirteen controls of the totals row, in the order the full quotation shows them.
const QStringList& totalsRow()
{
    // Detail_Format hides this whole list on a continued page, including the three len rules
    // between the cells, so a totals control that should vanish there belongs here. The
    // constructor has to create each name in every variant, since setShown looks them up without a
    // check.
    static const QStringList names{
        QStringLiteral("lblNT1"),     QStringLiteral("lblNT2"),  QStringLiteral("lbl總金額"), QStringLiteral("lbl單價"),
        QStringLiteral("lbl稅額"),    QStringLiteral("lbl金額"), QStringLiteral("fld成交單價"), QStringLiteral("fld合計"),
        QStringLiteral("fld稅額"),    QStringLiteral("fld總計"), QStringLiteral("len1"),      QStringLiteral("len2"),
        QStringLiteral("len3")};
    return names;
}

// Spreads a two-character heading by putting plain blanks between its halves, plus one U+3000 when
// ideographic is set: 單, 5, 價, true gives 單, five blanks, one wide blank, 價.
QString spaced(const char* a, int blanks, const char* b, bool ideographic = false)
{
    return QString::fromUtf8(a) + QString(blanks, u' ') + (ideographic ? QString(kIdeographicSpace) : QString())
           + QString::fromUtf8(b);
}

QStringList without(QStringList list, const QStringList& gone)
{
    for (const QString& g : gone)
        list.removeAll(g);
    return list;
}

// Line columns: heading and field left/width (a heading's underline spans the heading).
struct Columns {
    // makeVariant fills these by position, so a change of order here must be made in its number
    // lists too. In the full layout left + width + 90 gives the next left: 1170 + 4050 + 90 =
    // 5310.
    int itemHeadL, itemHeadW, itemFieldL, itemFieldW;
    // A width of 0 stands for a column the variant lacks; no geometry is entered for it.
    int contentL, contentW, quantityL, quantityW, unitL, unitW, priceL, priceW, amountL, amountW;
};

// Starts from the full quotation's headings and lists, lets the case take names away, and last
// turns the column numbers into rectangles keyed by control name. The cases subtract from the
// lists set before the switch, so those defaults must come first.
QuoteVariant makeVariant(QuoteLayout which)
{
    QuoteVariant v;
    Columns c{};
    // A column consists of its heading, its underline and its row field, and the three names go
    // together. One left out here would still be placed by the constructor.
    const QStringList price{QStringLiteral("Field5"), QStringLiteral("Line27"), QStringLiteral("fld單價")};
    const QStringList amount{QStringLiteral("Field6"), QStringLiteral("Line28"), QStringLiteral("fld金額")};
    const QStringList money{QStringLiteral("fld合計"), QStringLiteral("fld稅額"), QStringLiteral("fld總計")};
    const QStringList deal{QStringLiteral("lbl單價"), QStringLiteral("fld成交單價")};
    v.contentHeading = spaced("內", 40, "容");
    v.priceHeading = spaced("單", 5, "價");
    v.amountHeading = spaced("金", 4, "額");
    v.filled = {QStringLiteral("fld數量"), QStringLiteral("fld單價"), QStringLiteral("fld金額")};
    v.shown = totalsRow();
    switch (which) {
    case QuoteLayout::Full:
        v.name = QStringLiteral("rpt報價單");
        // The number columns hold ten digits with grouping and decimals, narrowed a little;
        // the content column gives them the room and wraps a long text.
        c = {270, 810, 270, 810, 1170, 4050, 5310, 1530, 6930, 630, 7650, 1530, 9270, 1440};
        break;
    case QuoteLayout::NoAmount:
        v.name = QStringLiteral("rpt報價單_不印金額");
        v.removed = amount;
        v.priceHeading = spaced("單", 5, "價", true);
        v.filled = without(v.filled, amount);
        v.shown = without(v.shown, money);
        c = {270, 810, 270, 810, 1260, 4980, 6330, 1680, 8190, 720, 9090, 1620, 0, 0};
        break;
    case QuoteLayout::NoUnitPrice:
        v.name = QStringLiteral("rpt報價單_不印單價");
        v.removed = price;
        v.amountHeading = spaced("金", 4, "額", true);
        v.filled = without(v.filled, price);
        v.shown = without(v.shown, deal);
        // With the deal price gone, the grand total may run from 1440 to 8190, up to the rule at
        // that position; its usual box ends at 5850.
        v.geometry.insert(QStringLiteral("fld總計"), {1440, 2850, 6750, 360});
        c = {270, 810, 270, 810, 1260, 4980, 6330, 1680, 8190, 720, 0, 0, 9090, 1620};
        break;
    case QuoteLayout::NoUnitPriceNoAmount:
        v.name = QStringLiteral("rpt報價單_不印單價金額");
        v.removed = price + amount;
        v.contentHeading = spaced("內", 55, "容");
        v.filled = without(v.filled, price + amount);
        // Leaves 8 of the 13 names: the captions around the amounts and the three rules, which
        // print with empty cells.
        v.shown = without(without(v.shown, money), deal);
        c = {270, 900, 360, 810, 1350, 6840, 8280, 1620, 9990, 720, 0, 0, 0, 0};
        break;
    }
    if (which != QuoteLayout::Full) {
        v.geometry.insert(QStringLiteral("Label13"), {8355, 1800, 1275, 360});
        v.geometry.insert(QStringLiteral("fld聯絡電話"), {1530, 3165, 4860, 405});
    }
    // Enters one column as three rectangles: heading and underline in the page header, field in
    // the item row. The underline takes the heading's extent, which can differ from the field's:
    // without price and amount the item heading is 900 wide from 270, its field 810 wide from 360.
    auto column = [&](const char* heading, const char* line, const char* field, int hl, int hw, int fl, int fw) {
        if (hw == 0)
            return;
        v.geometry.insert(QString::fromUtf8(heading), {hl, 3630, hw, 360});
        v.geometry.insert(QString::fromUtf8(line), {hl, 4005, hw, 0});
        v.geometry.insert(QString::fromUtf8(field), {fl, 60, fw, 360});
    };
    column("Field1", "Line45", "fld項目", c.itemHeadL, c.itemHeadW, c.itemFieldL, c.itemFieldW);
    column("Field8", "Line23", "fld內容", c.contentL, c.contentW, c.contentL, c.contentW);
    column("Field3", "Line25", "fld數量", c.quantityL, c.quantityW, c.quantityL, c.quantityW);
    column("Field4", "Line26", "fld單位", c.unitL, c.unitW, c.unitL, c.unitW);
    column("Field5", "Line27", "fld單價", c.priceL, c.priceW, c.priceL, c.priceW);
    column("Field6", "Line28", "fld金額", c.amountL, c.amountW, c.amountL, c.amountW);
    return v;
}

} // namespace

// The variants are built on first use and live as long as the program, so the report can keep the
// returned reference. The array follows the order of the enum's values, not that of makeVariant's
// cases; a value outside 0 to 3 is clamped to the nearer end.
const QuoteVariant& VariantOf(QuoteLayout layout)
{
    static const QuoteVariant variants[] = {makeVariant(QuoteLayout::Full), makeVariant(QuoteLayout::NoUnitPrice),
                                            makeVariant(QuoteLayout::NoAmount),
                                            makeVariant(QuoteLayout::NoUnitPriceNoAmount)};
    return variants[std::clamp(int(layout), 0, 3)];
}

// Splits by position: for 0980512, left(3) is 098 and becomes 98 as a number, mid(3, 2) gives 05
// and right(2) gives 12. Month and day stay text and so keep their leading zero. A blank date
// returns empty, without slashes.
QString QuoteDateText(const QString& roc)
{
    const QString d = TrimBlanks(roc);
    if (d.isEmpty())
        return d;
    return QString::number(db::val(d.left(3)).toInt()) + u'/' + d.mid(3, 2) + u'/' + d.right(2);
}

// A control takes its rectangle from the variant's geometry where there is an entry, and the
// literal below is the fallback. The line columns have an entry in every variant that shows them,
// so they are moved in makeVariant and not by the numbers here. VariantOf is called twice because
// the base class needs the name before variant_ is initialised.
rpt報價單::rpt報價單(QuoteLayout which) : Layout(VariantOf(which).name), variant_(VariantOf(which))
{
    const QuoteVariant& v = variant_;
    setTitle(QStringLiteral("報價單"), QStringLiteral("fld報價單號"));
    setDefaultFont(kBody, 12);
    auto has = [&](const QString& n) { return !v.removed.contains(n); };
    auto at = [&](const QString& n, QRect r) { return v.geometry.value(n, r); };
    auto label = [&](report::Section& s, const char* name, const QString& text, QRect r, double size) {
        const QString n = QString::fromUtf8(name);
        return &s.label(n, text, at(n, r)).size(size).wrap(false);
    };
    auto field = [&](report::Section& s, const char* name, QRect r, double size) {
        const QString n = QString::fromUtf8(name);
        return &s.field(n, at(n, r)).size(size).wrap(false);
    };
    auto line = [&](report::Section& s, const char* name, QPoint a, QPoint b) {
        s.line(QString::fromUtf8(name), a, b);
    };
    // An underline of a column heading at y 4005, placed by the variant.
    auto underline = [&](const char* name, int x1, int x2) {
        const QString n = QString::fromUtf8(name);
        if (!has(n))
            return;
        const QRect r = at(n, {x1, 4005, x2 - x1, 0});
        // The right end is computed as left plus width because QRect::right() gives one less.
        PageHeader.line(n, {r.left(), 4005}, {r.left() + r.width(), 4005});
    };

    PageHeader.setHeight(4020);
    field(PageHeader, "fld公司名稱", {180, 0, 10620, 540}, 22)->font(kTitle, 22).center();
    label(PageHeader, "Label37", QStringLiteral("電話："), {3600, 540, 720, 285}, 10);
    field(PageHeader, "fld公司電話", {4230, 540, 1530, 285}, 10);
    label(PageHeader, "Label38", QStringLiteral("傳真："), {5760, 540, 720, 285}, 10);
    field(PageHeader, "fld公司傳真", {6390, 540, 1620, 285}, 10);
    label(PageHeader, "Label51", QStringLiteral("地址："), {3600, 810, 645, 285}, 10);
    field(PageHeader, "fld公司地址", {4230, 810, 6480, 285}, 10);
    label(PageHeader, "報價單", QStringLiteral("報  價  單"), {4140, 1170, 2700, 540}, 18)->font(kTitle, 18).center();
    label(PageHeader, "Label40", QStringLiteral("客戶："), {180, 1800, 1080, 360}, 14)->center();
    field(PageHeader, "fld客戶名稱", {1170, 1770, 6855, 360}, 16)->font(kTitle, 16);
    label(PageHeader, "Label13", QStringLiteral("報價日期："), {8370, 1800, 1260, 360}, 12);
    field(PageHeader, "fld報價日期", {9630, 1800, 1170, 360}, 12);
    label(PageHeader, "Label18", QStringLiteral("印件名稱"), {180, 2295, 1260, 390}, 14)->center();
    field(PageHeader, "fld印件名稱", {1530, 2295, 5850, 390}, 14);
    label(PageHeader, "Label35", QStringLiteral("訂購數量"), {7380, 2295, 1260, 390}, 14)->center();
    field(PageHeader, "fld訂購數量", {8730, 2295, 1980, 390}, 14);
    label(PageHeader, "Label20", QStringLiteral("成品規格"), {180, 2715, 1260, 420}, 14)->center();
    field(PageHeader, "fld成品規格", {1530, 2715, 5850, 420}, 14);
    label(PageHeader, "Label36", QStringLiteral("報價單號"), {7380, 2715, 1260, 420}, 14)->center();
    field(PageHeader, "fld報價單號", {8730, 2715, 1980, 420}, 14);
    label(PageHeader, "Label16", QStringLiteral("聯絡電話"), {180, 3165, 1260, 405}, 14)->center();
    field(PageHeader, "fld聯絡電話", {1530, 3165, 5850, 405}, 14);
    label(PageHeader, "Label17", QStringLiteral("傳真電話"), {7380, 3165, 1260, 405}, 14)->center();
    field(PageHeader, "fld傳真電話", {8730, 3165, 2040, 405}, 14);
    // The page header keeps its height: its values at their longest are narrowed to their
    // boxes, which hold three quarters of them or more.
    for (const char* n : {"fld公司電話", "fld公司傳真", "fld公司地址", "fld客戶名稱", "fld訂購數量", "fld聯絡電話", "fld傳真電話"}) {
        report::Control& c = PageHeader[n];
        // The width is read back from the placed control, so the variant's box counts: fld聯絡電話 is
        // fitted to 5850 in the full layout and to 4860 in the others.
        c.fitWidth(c.rect().width());
    }
    label(PageHeader, "Field1", QStringLiteral("項目 "), {270, 3630, 810, 360}, 12)->center();
    // 11 pt: at 12 pt the blanks of the heading run past its box in the printer's Ming face.
    label(PageHeader, "Field8", v.contentHeading, {1170, 3630, 4860, 360}, 11)->center();
    PageHeader["Field8"].fitWidth(PageHeader["Field8"].rect().width());
    label(PageHeader, "Field3", QStringLiteral("數    量"), {6120, 3630, 1170, 360}, 12)->center();
    label(PageHeader, "Field4", QStringLiteral("單位"), {7380, 3630, 630, 360}, 12)->center();
    if (has(QStringLiteral("Field5")))
        label(PageHeader, "Field5", v.priceHeading, {8100, 3630, 1260, 360}, 12)->center();
    if (has(QStringLiteral("Field6")))
        label(PageHeader, "Field6", v.amountHeading, {9450, 3630, 1260, 360}, 12)->center();
    line(PageHeader, "Line14", {180, 2235}, {10800, 2235});
    line(PageHeader, "Line31", {180, 2685}, {10800, 2685});
    line(PageHeader, "Line15", {180, 3135}, {10815, 3135});
    line(PageHeader, "Line32", {180, 3585}, {10800, 3585});
    line(PageHeader, "Line33", {1440, 2235}, {1440, 3585});
    line(PageHeader, "Line34", {7380, 2235}, {7380, 3585});
    line(PageHeader, "Line35", {8640, 2235}, {8640, 3585});
    line(PageHeader, "Line12", {180, 2235}, {180, 4215});
    line(PageHeader, "Line13", {10800, 2250}, {10800, 4230});
    underline("Line45", 270, 1080);
    underline("Line23", 1170, 6030);
    underline("Line25", 6120, 7290);
    underline("Line26", 7380, 8010);
    underline("Line27", 8100, 9360);
    underline("Line28", 9450, 10710);

    // Item row and foot block share this section. The item fields begin at y 60, while remark,
    // totals and signatures lie from 630 down, so the height Detail_Format picks for a record
    // decides whether the foot has room.
    Detail.setHeight(kRowHeight);
    field(Detail, "fld項目", {270, 60, 810, 360}, 12);
    field(Detail, "fld內容", {1170, 60, 4860, 360}, 12)->wrap(true).canGrow();
    field(Detail, "fld數量", {6120, 60, 1170, 360}, 12)->right();
    field(Detail, "fld單位", {7380, 60, 630, 360}, 12);
    if (has(QStringLiteral("fld單價")))
        field(Detail, "fld單價", {8100, 60, 1260, 360}, 12)->right();
    if (has(QStringLiteral("fld金額")))
        field(Detail, "fld金額", {9450, 60, 1260, 360}, 12)->right();
    // find() is tested for null because a variant may lack the price or amount column.
    for (const char* n : {"fld數量", "fld單價", "fld金額"})
        if (report::Control* c = Detail.find(QString::fromUtf8(n)))
            c->fitWidth(c->rect().width());
    label(Detail, "lbl_D", QString(), {180, 0, 90, 460}, 8)->font(QStringLiteral("Arial"), 8);
    label(Detail, "lbl_PF", QString(), {0, 0, 75, 4230}, 8)->font(QStringLiteral("Arial"), 8);
    // 9 pt keeps the spaced caption clear of the remark beside it.
    label(Detail, "Label22", QStringLiteral("備        註："), {270, 630, 1260, 360}, 9);
    field(Detail, "fld備註", {1530, 630, 9195, 1980}, 11)->wrap(true);
    // Lies over the strip that 總金額, the grand total and the deal price use, from 225 to 8190, so
    // Detail_Format shows either this caption or the totals.
    label(Detail, "lbl接下頁", QStringLiteral("接  下  頁"), {225, 2760, 7965, 645}, 20)->center();
    label(Detail, "lbl總金額", QStringLiteral("總金額："), {270, 2880, 1170, 360}, 14);
    field(Detail, "fld總計", {1440, 2850, 4410, 360}, 16);
    label(Detail, "lbl單價", QStringLiteral("單價："), {5850, 2880, 900, 360}, 14);
    field(Detail, "fld成交單價", {6750, 2880, 1440, 360}, 14);
    label(Detail, "lbl金額", QStringLiteral("金額"), {8190, 2700, 720, 360}, 12)->center();
    label(Detail, "lblNT1", QStringLiteral("NT$"), {8910, 2700, 540, 360}, 12);
    field(Detail, "fld合計", {9450, 2670, 1260, 360}, 14)->right();
    label(Detail, "lbl稅額", QStringLiteral("稅額"), {8190, 3150, 720, 360}, 12)->center();
    label(Detail, "lblNT2", QStringLiteral("NT$"), {8910, 3150, 540, 360}, 12);
    field(Detail, "fld稅額", {9450, 3120, 1260, 360}, 14)->right();
    // The page end's amounts at their longest (ten digits, beyond a shop's) narrowed whole
    // into their cells between the totals block's rules; the deal price, left-aligned up to
    // the rule at its box's end, a little short of it.
    for (const char* n : {"fld合計", "fld稅額"})
        if (report::Control* c = Detail.find(QString::fromUtf8(n)))
            c->fitWidth(c->rect().width());
    if (report::Control* c = Detail.find(QStringLiteral("fld成交單價")))
        c->fitWidth(c->rect().width() - 90);
    label(Detail, "Label28", QStringLiteral("主　管"), {180, 3690, 1080, 360}, 12)->center();
    label(Detail, "Label29", QStringLiteral("審　核"), {2790, 3690, 1080, 360}, 12)->center();
    label(Detail, "Label30", QStringLiteral("業　務"), {5400, 3690, 1080, 360}, 12)->center();
    label(Detail, "Label52", QStringLiteral("客戶簽章"), {8010, 3690, 1080, 360}, 12)->center();
    line(Detail, "line_D", {180, 0}, {180, 450});
    line(Detail, "Line18", {10800, 0}, {10800, 450});
    line(Detail, "line", {180, 450}, {10800, 450});
    line(Detail, "Line42", {180, 495}, {10800, 495});
    line(Detail, "line_PF", {180, 450}, {180, 3510});
    line(Detail, "Line19", {10800, 450}, {10800, 3510});
    line(Detail, "Line1", {180, 2610}, {10800, 2610});
    line(Detail, "Line4", {10800, 3510}, {180, 3510});
    line(Detail, "len1", {8190, 2610}, {8190, 3510});
    line(Detail, "len3", {8910, 2610}, {8910, 3510});
    line(Detail, "len2", {8190, 3060}, {10800, 3060});
    line(Detail, "Line21", {180, 3600}, {10800, 3600});
    line(Detail, "Line22", {180, 4140}, {10800, 4140});
    line(Detail, "Line43", {180, 3600}, {180, 4140});
    line(Detail, "Line44", {10800, 3600}, {10800, 4140});
    line(Detail, "Line37", {1260, 3600}, {1260, 4140});
    line(Detail, "Line38", {2790, 3615}, {2790, 4140});
    line(Detail, "Line39", {3870, 3615}, {3870, 4140});
    line(Detail, "Line40", {5400, 3615}, {5400, 4140});
    line(Detail, "Line41", {6480, 3615}, {6480, 4140});
    line(Detail, "Line46", {8010, 3615}, {8010, 4140});
    line(Detail, "Line47", {9090, 3615}, {9090, 4140});
    // Controls the variant never shows stay hidden for the whole run.
    for (const QString& n : totalsRow()) {
        // Hiding once is enough, because Detail_Format turns on no totals control outside
        // variant_.shown. Without amounts these are fld合計, fld稅額 and fld總計.
        if (!v.shown.contains(n))
            Detail[n].hide();
    }
}

void rpt報價單::取得欲列印陣列資料(const report::Table& rows)
{
    setRecords(rows);
}

// Clears what an earlier run of the same object left behind; Detail_Format sets number and amounts
// again from the record it formats.
void rpt報價單::ActiveReport_ReportStart()
{
    page().orientation = report::Orientation::Portrait;
    page().paperSize = report::paper::Letter;
    page().setMargins(400, 400, 300, 200);
    QuotationNumber.clear();
    NetAmount = TaxAmount = GrossAmount = 0;
}

// Answers empty for a column the table lacks and for a row past the last, so callers need no check
// for either. There is no lower bound on the row, which must not be negative. Trimming lets the
// comparison of 稅率別 with 未稅 hold for a value padded with blanks.
QString rpt報價單::textAt(QStringView column, int row) const
{
    const int c = records().columnIndex(column.toString());
    if (c < 0 || row > records().lastRow())
        return QString();
    return TrimBlanks(records().text(c, row));
}

double rpt報價單::numberAt(QStringView column, int row) const
{
    return db::val(textAt(column, row)).toDouble();
}

void rpt報價單::setShown(const QStringList& names, bool on)
{
    for (const QString& n : names)
        Detail[n].setVisible(on);
}

// Formats one record: height and page break, header and item texts, the amounts, then the choice
// between totals and the 接  下  頁 caption. The controls are reused from row to row, so both the
// shown and the hidden state have to be set explicitly.
void rpt報價單::Detail_Format()
{
    const int r = currentRecord();
    const int last = records().lastRow();
    // Records count from 0, so 14 and 29 end a page: (14 + 1) % 15 is 0. The test looks at
    // position alone and matches a quotation's own pages because its rows are padded to a multiple
    // of 15.
    const bool pageEnd = (r + 1) % kRowsPerPage == 0;
    Detail.setHeight(pageEnd ? kPageEndHeight : kRowHeight);
    // The last record asks for no break, as nothing follows it.
    Detail.setNewPage(pageEnd && r < last ? report::NewPage::After : report::NewPage::None);
    Detail[QStringLiteral("line")].setVisible(!pageEnd);
    // Height and break are already set at this point; with no usable columns or past the last
    // record, the texts stay as they were.
    if (records().lastColumn() <= 0 || r > last)
        return;

    auto header = [&](const char* name, const QString& text) { PageHeader[QString::fromUtf8(name)].setText(text); };
    header("fld公司名稱", textAt(u"公司名稱", r));
    header("fld公司地址", textAt(u"公司地址", r));
    header("fld公司電話", textAt(u"電話", r));
    header("fld公司傳真", textAt(u"傳真", r));
    header("fld客戶名稱", textAt(u"客戶全銜", r));
    header("fld報價日期", QuoteDateText(textAt(u"報價日期", r)));
    header("fld印件名稱", textAt(u"印件名稱", r));
    header("fld訂購數量", textAt(u"訂購數量", r) + QStringLiteral("  ") + textAt(u"訂購單位", r));
    header("fld成品規格", textAt(u"成品規格", r));
    header("fld報價單號", textAt(u"報價單號", r));
    header("fld聯絡電話", textAt(u"聯絡電話", r).isEmpty() ? textAt(u"聯絡人", r) : textAt(u"聯絡電話", r) + kIdeographicSpace + textAt(u"聯絡人", r));
    header("fld傳真電話", textAt(u"傳真電話", r));

    auto item = [&](const char* name, const QString& text) {
        const QString n = QString::fromUtf8(name);
        if (report::Control* c = Detail.find(n))
            c->setText(text);
    };
    // A subtotal of 0 blanks quantity, unit price and amount, which keeps zeros out of padding
    // rows. It applies to a real line with a 0 subtotal as well, which then prints its item,
    // content and unit alone.
    const bool blank = numberAt(u"小計", r) == 0;
    item("fld項目", textAt(u"項目", r));
    item("fld內容", textAt(u"內容", r));
    item("fld單位", textAt(u"單位", r));
    item("fld數量", blank ? QString() : orvane::FormatAmount(textAt(u"數量", r)));
    if (variant_.filled.contains(QStringLiteral("fld單價")))
        item("fld單價", blank ? QString() : orvane::FormatAmount(textAt(u"單價", r)));
    if (variant_.filled.contains(QStringLiteral("fld金額")))
        item("fld金額", blank ? QString() : report::formatMask(numberAt(u"小計", r), kAmountMask));
    item("fld備註", textAt(u"備註", r));

    NetAmount = numberAt(u"合計", r);
    double rate = numberAt(u"發票稅率", r);
    // 未稅 overrides whatever rate the row has. At a rate of 5 a net of 1000 gives a tax of 50 and a
    // gross of 1050; with 未稅 the tax is 0 and the gross stays 1000.
    if (textAt(u"稅率別", r) == u"未稅")
        rate = 0;
    TaxAmount = NetAmount * rate / 100;
    GrossAmount = NetAmount + TaxAmount;
    item("fld合計", report::formatMask(NetAmount, kAmountMask));
    item("fld稅額", report::formatMask(TaxAmount, kAmountMask));
    item("fld總計", QStringLiteral("NT$ ") + report::formatMask(GrossAmount, kAmountMask) + QStringLiteral(" 元整"));
    item("fld成交單價", orvane::FormatAmount(textAt(u"成交單價", r)));
    QuotationNumber = textAt(u"報價單號", r);

    // With sixteen lines padded to 30 rows, row 14 ends a page and row 15 has the same number, so
    // the totals wait; row 29 shows them. QuotationNumber has to be set from the current row
    // before this comparison.
    const bool continues = pageEnd && r < last && textAt(u"報價單號", r + 1) == QuotationNumber;
    if (continues) {
        setShown(totalsRow(), false);
        Detail[QStringLiteral("lbl接下頁")].setVisible(true);
    } else {
        setShown(variant_.shown, true);
        Detail[QStringLiteral("lbl接下頁")].setVisible(false);
    }
}

} // namespace quotedesk
