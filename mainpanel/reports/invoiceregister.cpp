// The uniform invoice register: its window, which rebuilds the period's work tables and
// reads them back in one transaction that it rolls back, and the register form's layout.
#include "mainpanel/menuwindows.h"
#include "mainpanel/reports/invoicereports.h"

#include "platform/db/val.h"
#include "platform/report/format.h"
#include "platform/report/table.h"
#include "platform/ui/fonts.h"
#include "platform/ui/msgbox.h"
#include "shared/core/records/invoicerolls.h"
#include "shared/core/session/context.h"
#include "shared/core/values/rocdate.h"
#include "shared/widgets/errorbox.h"

#include <QLineEdit>
#include <QRegularExpression>

namespace mainpanel::reports {

using namespace orvane;

namespace {

// A roll of 250 lines fills ten sheets of 25, which is the count of sheets printed as fixed text
// in Label77.
constexpr int kLinesPerSheet = 25;
// The block height includes the 25th line itself, which takes the top 360 of the band; the block
// proper lies below that. A full sheet's lines thus need 24 * 360 + 3240 = 11880, besides the page
// header.
constexpr int kLineHeight = 360, kBlockHeight = 3240;
const QString kAmountMask = QStringLiteral("###,###,###,##0");


// A caption with its box, held as plain UTF-8 text so that the tables below can be constants. The
// name is also the key by which the short lists of exceptions find a caption.
struct Text {
    const char* name;
    int x, y, w, h;
    const char* caption;
};

// The form's header: captions in the body face, centred unless listed in kHeaderLeft.
constexpr Text kHeaderLabels[] = {
    {"Label5", 3870, 540, 1170, 270, "中  華  民  國"}, {"Label6", 5580, 540, 270, 270, "年"},
    {"Label7", 6480, 540, 450, 270, "月份"},            {"Label8", 90, 1050, 1350, 300, "統 一 編 號"},
    {"Label9", 90, 1425, 1350, 300, "營業人名稱"},      {"Label10", 90, 1770, 1350, 300, "稅 籍 編 號"},
    {"Label12", 8730, 1710, 900, 360, "印表日期:"},     {"Label19", 5580, 2160, 1620, 270, "課       稅       別"},
    {"Label17", 1890, 2340, 1620, 270, "買       受       人"}, {"Label20", 5670, 2430, 360, 270, "應"},
    {"Label24", 6210, 2430, 360, 270, "零"},            {"Label22", 6750, 2430, 360, 270, "免"},
    {"Label13", 270, 2610, 1350, 270, "發票號碼"},      {"Label16", 1890, 2610, 1620, 270, "統   一   編   號"},
    {"Label18", 3780, 2610, 1620, 270, "銷        售        額"}, {"Label27", 7380, 2610, 1350, 270, "稅                 額"},
    {"Label28", 9090, 2610, 1530, 270, "備                註"}, {"Label25", 6210, 2700, 360, 270, "率"},
    {"Label15", 1890, 2880, 1620, 270, "(二聯式免填)"}, {"Label21", 5670, 2970, 360, 270, "稅"},
    {"Label26", 6210, 2970, 360, 270, "稅"},            {"Label23", 6750, 2970, 360, 270, "稅"},
};
constexpr const char* kHeaderLeft[] = {"Label5", "Label6", "Label7", "Label12"};

// The summary block under every 25th line.
constexpr Text kBlockLabels[] = {
    {"Label35", 2520, 360, 270, 270, "區"},   {"Label43", 2970, 360, 2430, 270, "發  票  使  用  情  形"},
    {"Label55", 5400, 360, 3240, 270, "銷  售  額  及  稅  額  計  算"},
    {"Label29", 90, 630, 270, 270, "申"},     {"Label36", 2700, 630, 270, 270, "分"},
    {"Label44", 2970, 630, 1530, 270, "使 用 分 數"}, {"Label45", 4500, 630, 450, 270, "作"},
    {"Label46", 4950, 630, 450, 270, "空"},   {"Label61", 5400, 630, 3240, 270, "應                    稅"},
    {"Label56", 8730, 720, 900, 270, "零稅率"}, {"Label57", 9810, 720, 900, 270, "免    稅"},
    {"Label47", 2970, 900, 630, 270, "應"},   {"Label49", 3600, 900, 450, 270, "零"},
    {"Label52", 4050, 900, 450, 270, "免"},   {"Label63", 5400, 900, 1350, 270, "售與"},
    {"Label68", 6750, 900, 1350, 270, "營業人"}, {"Label37", 2430, 1170, 270, 270, "項"},
    {"Label51", 3600, 1170, 450, 270, "稅"},  {"Label62", 5400, 1170, 1170, 270, "發票總金額"},
    {"Label64", 6570, 1170, 1170, 270, "銷售額"}, {"Label66", 7740, 1170, 900, 270, "稅額"},
    {"Label30", 90, 1260, 270, 270, "報"},    {"Label38", 2610, 1440, 270, 270, "目"},
    {"Label60", 2970, 1440, 630, 270, "稅"},  {"Label50", 3600, 1440, 450, 270, "率"},
    {"Label53", 4050, 1440, 450, 270, "稅"},  {"Label54", 4500, 1440, 450, 270, "廢"},
    {"Label48", 4950, 1440, 450, 270, "白"},  {"Label69", 5400, 1440, 1170, 270, "(1)"},
    {"Label65", 6570, 1440, 1170, 270, "(2)=(1)100/105"}, {"Label67", 7740, 1440, 900, 270, "(3)=(2)5%"},
    {"Label59", 8730, 1440, 900, 270, "銷售額"}, {"Label58", 9810, 1440, 900, 270, "銷售額"},
    {"Label39", 2430, 1710, 540, 270, "本表"}, {"Label31", 90, 1890, 270, 270, "單"},
    {"Label40", 2430, 1980, 540, 270, "合計"}, {"Label33", 360, 2250, 2070, 270, "(請蓋統一發票專用章)"},
    {"Label41", 2430, 2250, 540, 270, "本月"}, {"Label32", 90, 2520, 270, 270, "位"},
    {"Label34", 360, 2520, 2070, 270, "申報日期:   年   月   日"}, {"Label42", 2430, 2520, 540, 270, "總計"},
};
// The column formulas, set one size smaller than the other captions.
constexpr const char* kBlockSmall[] = {"Label69", "Label65", "Label67"};
// Captions whose box is the cell between two rules: narrowed clear of them when wider.
constexpr const char* kBetweenRules[] = {"Label19", "Label65", "Label34"};
// Kept free on both sides, so a caption in a listed cell loses twice this: Label65 has 1170 - 120
// = 1050 for its text.
constexpr int kRuleClearance = 60;

// The sheet line under the block (left-aligned unless centred below).
constexpr Text kSheetLabels[] = {
    {"Label71", 450, 2880, 1710, 270, "籍徵機關編號頁次:"}, {"Label72", 3756, 2906, 1488, 212, "本表為本期(月)"},
    {"Label76", 5670, 2880, 180, 270, "3"},                {"Label73", 5940, 2880, 1710, 270, "聯式發票明細表共"},
    {"Label77", 7650, 2880, 720, 270, "10"},               {"Label74", 8370, 2880, 720, 270, "張之第"},
    {"Label75", 9720, 2880, 360, 270, "張"},
};

// The ten figures: the member, its fields' left edge and width, and whether it is a count.
struct Figure {
    // Part of the field names: 應稅 gives fld應稅_本表 and fld應稅_本月. The constructor and Detail_Format
    // both build the names from it.
    const char* member;
    int x, w;
    bool count;
    // A pointer to the member, so that one table entry reads the same figure from the sheet's
    // totals and from the roll's. Counts are held as doubles too, which lets all ten share this
    // type.
    double RollTotal::*value;
};
// Drives both the creation of the fields and their filling, so an added figure needs just an entry
// here, besides its captions and rules.
constexpr Figure kFigures[] = {
    {"應稅", 2970, 630, true, &RollTotal::應稅},
    {"零稅率", 3600, 450, true, &RollTotal::零稅率},
    {"免稅", 4050, 450, true, &RollTotal::免稅},
    {"作廢", 4500, 450, true, &RollTotal::作廢},
    {"空白", 4950, 450, true, &RollTotal::空白},
    {"發票總金額", 5400, 1080, false, &RollTotal::發票總金額},
    {"銷售額", 6570, 1080, false, &RollTotal::銷售額},
    {"稅額", 7740, 870, false, &RollTotal::稅額},
    {"零稅率銷售額", 8640, 990, false, &RollTotal::零稅率銷售額},
    {"免稅銷售額", 9720, 990, false, &RollTotal::免稅銷售額},
};

// Compares the characters, not the pointers: equal literals in two tables need not share an
// address. The array's size is deduced, so a list can grow without a count to keep up.
template <size_t N>
bool listedIn(const char* name, const char* const (&names)[N])
{
    for (const char* n : names)
        if (qstrcmp(n, name) == 0)
            return true;
    return false;
}

QString figureText(double v, bool count)
{
    // A count goes through an integer, so it prints without a decimal point or exponent.
    return count ? QString::number(qint64(v)) : report::formatMask(v, kAmountMask);
}

// Affects the width a caption is fitted to, not its box, so a centred caption stays in the middle
// of its cell.
int captionWidth(const Text& t)
{
    return listedIn(t.name, kBetweenRules) ? t.w - 2 * kRuleClearance : t.w;
}

// The caption as printed: one padded with blanks between its characters ("課       稅       別")
// was spaced for a face whose blank is a quarter of an em, and the substitute's half-em
// blanks would squeeze it into its cell; its blanks are quarter-em spaces. The blanks of the
// filing date's line are room to write the date in, and stay.
QString captionOf(const Text& t)
{
    // Matches a Chinese character followed by a blank, so single characters and captions such as
    // "(1)" pass unchanged. Static, so the pattern is built once and not per caption.
    static const QRegularExpression padded(QStringLiteral("[\\x{4E00}-\\x{9FFF}] "));
    const QString caption = QString::fromUtf8(t.caption);
    return qstrcmp(t.name, "Label34") != 0 && caption.contains(padded) ? ui::quarterEmBlanks(caption) : caption;
}

void hline(report::Section& s, const QString& name, int x1, int x2, int y)
{
    s.line(name, {x1, y}, {x2, y});
}
void vline(report::Section& s, const QString& name, int x, int y1, int y2)
{
    s.line(name, {x, y1}, {x, y2});
}

} // namespace

// ---------------------------------------------------------------- the layout

rpt統一發票明細::rpt統一發票明細(const QString& period, std::vector<RollTotal> rolls)
    : Layout(QStringLiteral("rpt統一發票明細")), period_(period), rolls_(std::move(rolls))
{
    setDefaultFont(QStringLiteral("新細明體"), 10);
    // The header happens to be as high as the block: its column frame ends at 2160 + 1080 = 3240.
    // Changing the constant for one changes the other.
    PageHeader.setHeight(kBlockHeight);
    PageHeader.setWrap(false);
    Detail.setHeight(kLineHeight);
    Detail.setWrap(false);
    // Without height the footer takes no room on the sheet, but its format event is still needed:
    // it moves the roll's sheet number on.
    PageFooter.setHeight(0);

    // The header.
    PageHeader.label("Label4", "營業人使用收銀機專用統一發票明細表", {2520, 0, 5850, 450})
        .font(QStringLiteral("標楷體"), 16)
        .center()
        .border();
    for (const Text& t : kHeaderLabels) {
        report::Control& c = PageHeader.label(t.name, captionOf(t), {t.x, t.y, t.w, t.h}).fitWidth(captionWidth(t));
        if (!listedIn(t.name, kHeaderLeft))
            c.center();
    }
    // The header's fields stay empty here; the report start fills all but the print date, which is
    // set for each page.
    PageHeader.field("fld年", {5130, 540, 450, 270}).bold().center();
    PageHeader.field("fld月份", {5850, 540, 630, 270}).bold().center();
    PageHeader.field("fld統一編號", {1530, 1050, 3150, 300});
    PageHeader.field("fld營業人名稱", {1530, 1425, 3150, 300}).wrap(false).fitWidth(3150); // ends at the frame
    PageHeader.field("fld稅籍編號", {1530, 1770, 3150, 300});
    PageHeader.field("fld印表日期", {9630, 1710, 1305, 360});
    PageHeader.label("Label70", "", {90, 2070, 10710, 90}).font(QStringLiteral("Arial"), 8).center();
    PageHeader.box(QStringLiteral("lin公司框"), {90, 990, 4590, 1080});
    hline(PageHeader, QStringLiteral("lin公司1"), 90, 4680, 1350);
    hline(PageHeader, QStringLiteral("lin公司2"), 90, 4680, 1710);
    vline(PageHeader, QStringLiteral("lin公司3"), 1440, 990, 2070);
    PageHeader.box(QStringLiteral("lin欄框"), {90, 2160, 10710, 1080});
    int i = 0;
    // These positions return in the line's own rules below, so that the columns run on unbroken
    // from the heading. Move a column in both places.
    for (int x : {1800, 3600, 5580, 7200, 8910})
        vline(PageHeader, QStringLiteral("lin欄%1").arg(++i), x, 2160, 3240);
    hline(PageHeader, QStringLiteral("lin課稅別"), 5580, 7200, 2430);
    vline(PageHeader, QStringLiteral("lin零稅率"), 6120, 2430, 3240);
    vline(PageHeader, QStringLiteral("lin免稅"), 6660, 2430, 3240);

    // A line.
    Detail.field("fld發票號碼", {270, 90, 1350, 270}).center();
    Detail.field("fld買受人", {1890, 90, 1620, 270}).center();
    Detail.field("fld銷售額", {3780, 90, 1620, 270}).right();
    Detail.field("fld應稅", {5670, 90, 360, 270}).center();
    Detail.field("fld零稅率", {6210, 90, 360, 270}).center();
    Detail.field("fld免稅", {6750, 90, 360, 270}).center();
    Detail.field("fld稅額", {7380, 90, 1350, 270}).right().wrap(false).fitWidth(1350);
    Detail.field("fld備註", {9270, 90, 1350, 270});
    // Each line draws only its top rule; the next line's rule closes it. Under the 25th line the
    // block's frame, which starts at 360, does so.
    hline(Detail, QStringLiteral("lin行"), 90, 10800, 0);
    i = 0;
    // The rules stop at the line's height, or on a closing line they would run on down through the
    // block.
    for (int x : {90, 1800, 3600, 5580, 6120, 6660, 7200, 8910, 10800})
        vline(Detail, QStringLiteral("lin格%1").arg(++i), x, 0, kLineHeight);

    // The summary block, printed only where the band is the block's height.
    Detail.label("lbl高1", "", {0, 0, 90, kLineHeight});
    Detail.label("lbl高2", "", {0, 0, 90, kBlockHeight});
    for (const Text& t : kBlockLabels) {
        report::Control& c = Detail.label(t.name, captionOf(t), {t.x, t.y, t.w, t.h}).fitWidth(captionWidth(t));
        if (qstrcmp(t.name, "Label68") != 0)
            c.center();
        if (listedIn(t.name, kBlockSmall))
            c.size(9);
    }
    for (const Figure& f : kFigures) {
        const QString member = QString::fromUtf8(f.member);
        // Two rows of figures: the sheet's own totals at 1980 and the roll's at 2520, on either
        // side of the rule at 2250.
        for (const auto& [suffix, top] : {std::pair{"本表", 1980}, std::pair{"本月", 2520}}) {
            report::Control& c = Detail.field(QStringLiteral("fld%1_%2").arg(member, QString::fromUtf8(suffix)), {f.x, top, f.w, 270});
            if (f.count)
                c.center();
            else // a longer amount is narrowed, clear of its cell's left rule
                c.right().fitWidth(f.w - kRuleClearance);
        }
    }
    // None of these captions is padded between its characters, so they are placed as they stand,
    // without captionOf.
    for (const Text& t : kSheetLabels) {
        report::Control& c = Detail.label(t.name, t.caption, {t.x, t.y, t.w, t.h}).fitWidth(t.w);
        if (qstrcmp(t.name, "Label77") == 0)
            c.center();
    }
    Detail.box(QStringLiteral("Shape24"), {2250, 2880, 450, 270});
    Detail.box(QStringLiteral("Shape25"), {2700, 2880, 450, 270});
    // Fills the space between the two captions around it: Label74 ends at 9090, where the field
    // starts, and Label75 starts at 9720, where it ends.
    Detail.field("fld頁數", {9090, 2880, 630, 270}).center();

    Detail.box(QStringLiteral("lin區框"), {90, 360, 10710, 2430});
    // The counter runs on through the loops and single rules below, which keeps every name of the
    // block's rules distinct.
    i = 0;
    // The dividers start at different heights because headings span several columns: these run the
    // full height, and those after them begin under the heading they divide, at 630, 900 and 1170.
    // All end at the frame's lower edge, 360 + 2430 = 2790.
    for (int x : {360, 2430, 2970, 5400, 8640, 9720})
        vline(Detail, QStringLiteral("lin區%1").arg(++i), x, 360, 2790);
    for (int x : {4500, 4950})
        vline(Detail, QStringLiteral("lin區%1").arg(++i), x, 630, 2790);
    for (int x : {3600, 4050})
        vline(Detail, QStringLiteral("lin區%1").arg(++i), x, 900, 2790);
    for (int x : {6570, 7740})
        vline(Detail, QStringLiteral("lin區%1").arg(++i), x, 1170, 2790);
    // This rule closes the headings; the next one parts the sheet's row from the roll's.
    hline(Detail, QStringLiteral("lin區%1").arg(++i), 2430, 10800, 1710);
    hline(Detail, QStringLiteral("lin區%1").arg(++i), 2430, 10800, 2250);
    hline(Detail, QStringLiteral("lin區%1").arg(++i), 2970, 8640, 630);
    hline(Detail, QStringLiteral("lin區%1").arg(++i), 2970, 4500, 900);
    hline(Detail, QStringLiteral("lin區%1").arg(++i), 5400, 8640, 900);
    hline(Detail, QStringLiteral("lin區%1").arg(++i), 5400, 8640, 1170);
    // The diagonal across the corner cell, between the heading for the columns and the one for the
    // rows.
    Detail.line(QStringLiteral("lin區分項目"), {2430, 360}, {2970, 1710});
}

// Takes the rows to print; it has to be called before the run. A table with no more than one
// column doesn't count as handed over, and Detail_Format then cancels its band.
void rpt統一發票明細::取得欲列印陣列資料(const report::Table& rows)
{
    setRecords(rows);
    handed_ = rows.columnCount() > 1;
}

void rpt統一發票明細::ActiveReport_ReportStart()
{
    page().orientation = report::Orientation::Portrait;
    page().paperSize = 9;
    page().setMargins(500, 400, 500, 400);
    // All counters restart here, so the layout can be run again. RollRow starts at 0 because it is
    // raised before it is tested, while RollPage starts at 1 because it is printed as it stands.
    RowsDone = 0;
    PageTotals = {};
    RollRow = 0;
    RollPage = 1;
    RollIndex = 0;
    // The header names the period printed and the company, on every page from the first.
    PageHeader["fld年"].setText(QString::number(db::val(period_.left(3)).toLongLong()));
    PageHeader["fld月份"].setText(period_.mid(3, 2) + QLatin1Char('-') + period_.right(2));
    // The company card must have been set by now; handRows does that before the run.
    PageHeader["fld統一編號"].setText(company().businessNumber);
    PageHeader["fld營業人名稱"].setText(company().name);
    PageHeader["fld稅籍編號"].setText(company().taxNumber);
}

void rpt統一發票明細::PageHeader_Format()
{
    // The sheet's totals restart with each page, which relies on the header being formatted before
    // the page's first line.
    PageTotals = {};
    // The ROC date in words, whatever the system's date format.
    PageHeader["fld印表日期"].setText(RocDateText(TodayRoc(), RocDateStyle::Day));
}

void rpt統一發票明細::Detail_Format()
{
    const int k = RowsDone + 1;
    const bool closesSheet = k % kLinesPerSheet == 0;
    Detail.setHeight(closesSheet ? kBlockHeight : kLineHeight);
    // A call beyond the last row is cancelled before anything is counted, so it doesn't disturb
    // the roll or the totals.
    if (!handed_ || RowsDone > records().lastRow()) {
        Detail.cancel();
        return;
    }
    // The engine reads the break when it places this band: after every 25th line but the last.
    Detail.setNewPage(closesSheet && RowsDone < records().lastRow() ? report::NewPage::After : report::NewPage::None);
    const int r = RowsDone;
    // Two ways to read the current row: cell gives trimmed text to compare and print, stored gives
    // the value itself for the number mask.
    auto cell = [&](const char16_t* column) { return TrimBlanks(records().text(QString::fromUtf16(column), r)); };
    auto stored = [&](const char16_t* column) -> const QVariant& { return records().value(r, QString::fromUtf16(column)); };

    // Each roll is its 250 lines, in the rebuild's order.
    if (++RollRow > kRollSize) {
        RollRow = 1;
        RollPage = 1;
        ++RollIndex;
    }

    Detail["fld發票號碼"].setText(cell(u"發票號碼"));
    Detail["fld買受人"].setText(cell(u"統一編號"));
    Detail["fld銷售額"].setText(report::formatMask(stored(u"合計"), kAmountMask));
    Detail["fld稅額"].setText(report::formatMask(stored(u"稅額"), kAmountMask));
    // The fields keep the text of the line before, so the marks and the remark are cleared before
    // one of them is set again.
    for (const char* f : {"fld應稅", "fld零稅率", "fld免稅", "fld備註"})
        Detail[f].setText(QString());

    // For a line without a sale: the remark is written, and the buyer and the amounts filled in
    // above are taken out again. The invoice number stays.
    auto plain = [&](const char* remark) {
        Detail["fld備註"].setText(QString::fromUtf8(remark));
        for (const char* f : {"fld買受人", "fld銷售額", "fld稅額"})
            Detail[f].setText(QString());
    };
    auto amount = [&](const char16_t* column) { return db::val(cell(column)).toDouble(); };
    // The unused number is tested first, so such a row counts as unused whatever its other columns
    // hold. Each row goes into one count at most.
    if (cell(u"建檔日期") == u"9999999") {
        plain("空白");
        ++PageTotals.空白;
    } else if (cell(u"作廢") == u"Y") {
        plain("作廢");
        ++PageTotals.作廢;
    } else if (const QString category = cell(u"課稅別"); category == u"應稅") {
        Detail["fld應稅"].setText(QStringLiteral("V"));
        ++PageTotals.應稅;
        // The total, net and tax sums take taxable invoices alone: one of 1000 with 50 tax adds
        // 1050, 1000 and 50. Zero-rated and exempt invoices add their net amount to their own sums
        // below.
        PageTotals.發票總金額 += amount(u"總計");
        PageTotals.銷售額 += amount(u"合計");
        PageTotals.稅額 += amount(u"稅額");
    } else if (category == u"零稅率") {
        Detail["fld零稅率"].setText(QStringLiteral("V"));
        ++PageTotals.零稅率;
        PageTotals.零稅率銷售額 += amount(u"合計");
    } else if (category == u"免稅") {
        Detail["fld免稅"].setText(QStringLiteral("V"));
        ++PageTotals.免稅;
        PageTotals.免稅銷售額 += amount(u"合計");
    }

    // The rolls are matched to the rows by position, so both must be in the same order. Past the
    // end of the list the roll's figures are zeros, not a read beyond the vector.
    const RollTotal roll = RollIndex < int(rolls_.size()) ? rolls_[size_t(RollIndex)] : RollTotal{};
    // Written on every line, though the block shows only on a closing one. The loop comes after
    // the counting above, so the sheet's figures include the closing line itself.
    for (const Figure& f : kFigures) {
        const QString member = QString::fromUtf8(f.member);
        Detail[QStringLiteral("fld%1_本表").arg(member)].setText(figureText(PageTotals.*f.value, f.count));
        Detail[QStringLiteral("fld%1_本月").arg(member)].setText(figureText(roll.*f.value, f.count));
    }
    // Raised last, since everything above reads the row by the old value.
    ++RowsDone;
    Detail["fld頁數"].setText(QString::number(RollPage));
}

void rpt統一發票明細::PageFooter_Format()
{
    // A page has ended, so the next one is the roll's next sheet; at the start of a new roll
    // Detail_Format overrides this with 1.
    ++RollPage;
}

// ---------------------------------------------------------------- the window

namespace {

ReportDescription registerDescription()
{
    ReportDescription d;
    d.name = QStringLiteral("frm統一發票明細");
    d.caption = QStringLiteral("統一發票明細");
    d.container = QStringLiteral("Picture1");
    DateRow period;
    period.from = QStringLiteral("txt發票月份");
    period.caption = QStringLiteral("發票月份:");
    period.check = DateCheck::None;
    period.defaults = DateDefault::None;
    // The period is not passed through the print request; the window reads it straight from its
    // box, in prepareRun and in period().
    period.requestFrom = nullptr;
    period.requestTo = nullptr;
    d.dates.push_back(period);
    d.activation = false;
    d.workTables = true;
    d.companyCard = false;
    d.emptyMessage = QStringLiteral("查無任何符合資料!");
    d.emptyStyle = ui::OkOnly;
    d.emptyTitle = QStringLiteral("注意");
    d.errorTitle = QStringLiteral("錯誤");
    return d;
}

} // namespace

frm統一發票明細::frm統一發票明細(QWidget* parent) : ReportWindow(registerDescription(), parent)
{
    // The description asks for no default date, so the box is filled here, once the base has made
    // it.
    box(QStringLiteral("txt發票月份"))->setText(CurrentInvoicePeriod());
}

QString frm統一發票明細::period() const
{
    return TrimBlanks(box(QStringLiteral("txt發票月份"))->text());
}

// Builds the work tables and the roll totals before the layout is made. When there is nothing to
// print, or the build fails, the run is stopped with a message of its own.
void frm統一發票明細::prepareRun(db::Connection& conn)
{
    std::optional<db::Error> failure;
    lastBuild_ = BuildRegisterTables(conn, box(QStringLiteral("txt發票月份"))->text(), rolls_, &failure);
    if (lastBuild_ == DataStatus::NothingToDo)
        stopRun([] { ui::msgBox(QStringLiteral("查無任何符合資料!"), ui::Information, QStringLiteral("訊息")); });
    else if (lastBuild_ == DataStatus::Failed)
        stopRun([e = *failure] { showError(e, ui::Critical, QStringLiteral("查詢錯誤")); });
}

std::unique_ptr<report::Layout> frm統一發票明細::makeLayout(int)
{
    // Needs prepareRun to have filled rolls_. The layout gets its own copy, so the window's list
    // stays as it was built.
    return std::make_unique<rpt統一發票明細>(period(), rolls_);
}

// Completes the layout before it runs: first the company for the header, then the rows.
void frm統一發票明細::handRows(report::Layout& layout, db::Connection& conn)
{
    // The cast holds because this window's makeLayout creates no other kind of layout.
    auto& registerLayout = static_cast<rpt統一發票明細&>(layout);
    // Without a company card an empty one is used, so the register still prints, with those header
    // fields blank.
    registerLayout.setCompany(ReadCompanyCard(conn).value_or(CompanyCard{}));
    const Selection s = RegisterSelection();
    // Must read through the connection handed in: the rebuilt tables are never committed, so
    // another connection wouldn't see their rows.
    registerLayout.取得欲列印陣列資料(report::Table::fromRows(conn.query(s.rowsSql(), s.params)));
}

ORVANE_MENU_WINDOW(frm統一發票明細);

} // namespace mainpanel::reports
