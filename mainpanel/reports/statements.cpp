// The customers' billing statements: the window, the selection it reads once and hands to
// its layout, and the one layout class the four statement variants are made of.
#include "mainpanel/menuwindows.h"
#include "mainpanel/reports/billing.h"

#include "platform/db/val.h"
#include "platform/report/format.h"
#include "platform/ui/modal.h"
#include "shared/core/exchange.h"
#include "shared/core/session/context.h"
#include "shared/core/records/finders.h"
#include "shared/core/values/fields.h"
#include "shared/core/values/numbers.h"
#include "shared/core/values/rocdate.h"
#include "shared/widgets/buttons.h"
#include "shared/widgets/toolbarbuilder.h"

#include <QCheckBox>
#include <QFrame>

namespace mainpanel::reports {

using namespace orvane;

// Prints the billing statements. The window's criteria become a print request and its choices pick
// a variant; the layout is built from that variant, and HandStatementRows then reads rows, invoice
// numbers, remark and margins over one connection and hands them to it. As the layout runs,
// ReportStart resets the running state, Detail_Format adds up job subtotals while looking one row
// ahead, and the month group's footer works out tax and total. That state is kept in the layout
// between calls, so the rows must arrive in the selection's order.
Selection StatementSelection(const orvane::PrintRequest& r)
{
    Selection s;
    s.from = QStringLiteral(R"("請款明細")");
    AddRange(s, QStringLiteral(R"("請款年月")"), r.dateFrom, r.dateTo);
    AddRange(s, QStringLiteral(R"("工單單號")"), r.numberFrom, r.numberTo);
    AddRange(s, QStringLiteral(R"("客戶代號")"), r.codeFrom, r.codeTo);
    // The order repeats the layout's group keys (customer, month, job), then the line's serial.
    // Groups and the look-ahead compare neighbouring rows, so another order would split a job or a
    // statement into several.
    s.order = QStringLiteral(R"("客戶代號", "請款年月", "工單單號", "序號")");
    return s;
}

// One text key for a customer's month, shared by the invoice lookup and the page counter. The
// separator character keeps the parts apart: without it customer A1 with 11305 and customer A11
// with 1305 would both read A111305. Trimming lets padded and unpadded codes meet.
QString StatementKey(const QString& customer, const QString& month)
{
    return TrimBlanks(customer) + QChar(0x1F) + TrimBlanks(month);
}

// Grouping leaves one number for a customer's month; where several valid invoices exist, max picks
// the greatest. The request's job number range is not applied, so a statement narrowed to some
// jobs still finds its month's invoice.
InvoiceNumbers ReadInvoiceNumbers(db::Connection& conn, const orvane::PrintRequest& r)
{
    Selection s;
    s.columns = QStringLiteral(R"("客戶代號", "請款年月", max("發票號碼"))");
    s.from = QStringLiteral(R"("Invoprint")");
    AddRange(s, QStringLiteral(R"("請款年月")"), r.dateFrom, r.dateTo);
    AddRange(s, QStringLiteral(R"("客戶代號")"), r.codeFrom, r.codeTo);
    // A void invoice is no invoice of the statement.
    AddCondition(s, QStringLiteral(R"(trim("作廢") = 'N')"));
    InvoiceNumbers out;
    // The group by is appended as text behind rowsSql(), which works because no order is set on
    // this selection. Inside the loop r is the row and hides the request of the same name.
    for (const db::Row& r : conn.query(s.rowsSql() + QStringLiteral(R"( group by "客戶代號", "請款年月")"), s.params))
        out.insert(StatementKey(r.text(0), r.text(1)), TrimBlanks(r.text(2)));
    return out;
}

// ---------------------------------------------------------------- the variants

namespace {

constexpr int kRight = 10980; // the rules run from 90 to here
// The number columns, the same in every variant, ending inside the rules' right end: an
// amount and a job's subtotal hold a seven-digit amount ("1,234,567") whole, a unit price a
// four-digit one grouped as they are ("1,234.57"), the content column before them giving up
// the room. Two full figures side by side keep a visible blank between them, so an amount
// stands further from the figure before it than the columns' usual 45 twips.
constexpr int kAmountWidth = 900, kNumberWidth = 720, kPriceWidth = 810, kFigureGap = 105;
// Worked out from the right edge leftwards: subtotal at 10980 - 45 - 900 = 10035, amount at 10035
// - 105 - 900 = 9030, unit price at 9030 - 105 - 810 = 8115, quantity at 8115 - 45 - 720 = 7350.
// Widening one column moves those to its left and narrows the content column.
constexpr int kSubtotalX = kRight - 45 - kAmountWidth;
constexpr int kAmountX = kSubtotalX - kFigureGap - kAmountWidth;
constexpr int kPriceX = kAmountX - kFigureGap - kPriceWidth;
constexpr int kQtyX = kPriceX - 45 - kNumberWidth;

// Where a variant prints its job and line fields.
struct StatementGeometry {
    // The job's name. Its box ends 45 twips before the next field on the line: 1260 + 2970 + 45 =
    // 4275, where the first variant's order number starts.
    int titleX, titleW;
    int orderX, orderW; // 0: no order number
    int contentX, contentW;
    // Left edges alone: the widths are the shared constants, and the subtotal takes what is left
    // up to kRight.
    int qtyX, priceX, amountX, subtotalX;
};

// The layout branches on these two switches, and geometryOf finds its positions by them, so the
// heading positions passed in have to agree with that geometry.
StatementVariant variant(const char* name, bool jobLine, bool order, std::vector<StatementVariant::Heading> h)
{
    StatementVariant v;
    v.name = QString::fromUtf8(name);
    v.jobLine = jobLine;
    v.orderNumber = order;
    // Blanking follows the job line: variants that give the job its own heading line leave zero
    // figures empty, the others print them.
    v.zerosBlank = jobLine;
    v.headings = std::move(h);
    return v;
}

// Chosen by the switches, not by name or number, so another variant with the same switches would
// share the positions. The initialisers are positional and must keep the struct's order.
const StatementGeometry& geometryOf(const StatementVariant& v)
{
    // The content ends 45 twips before the quantity: 7350 - 45 - 5490 = 1815 wide here, and 5415
    // in the job line variants, where it starts at 1890.
    static const StatementGeometry g1{1260, 2970, 4275, 1170, 5490, kQtyX - 45 - 5490, kQtyX, kPriceX, kAmountX, kSubtotalX};
    static const StatementGeometry g2{1260, 4050, 0, 0, 5355, kQtyX - 45 - 5355, kQtyX, kPriceX, kAmountX, kSubtotalX};
    static const StatementGeometry g4{1530, 5085, 6660, 4230, 1890, kQtyX - 45 - 1890, kQtyX, kPriceX, kAmountX, kSubtotalX};
    static const StatementGeometry g3{1530, 9360, 0, 0, 1890, kQtyX - 45 - 1890, kQtyX, kPriceX, kAmountX, kSubtotalX};
    if (v.jobLine)
        return v.orderNumber ? g4 : g3;
    return v.orderNumber ? g1 : g2;
}

QString S(const char* text) { return QString::fromUtf8(text); }

// A text no longer than n comes back whole.
QString rightOf(const QString& text, int n) { return text.size() > n ? text.right(n) : text; }

// The closing 0 of the mask makes a zero amount print as 0 instead of nothing.
QString amountText(double v) { return report::formatMask(v, QStringLiteral("###,###,##0")); }

} // namespace

// The variants are built at the first call and live until the program ends, so the reference may
// be kept. A number other than 2, 3 or 4 gives variant 1.
const StatementVariant& StatementVariantOf(int number)
{
    static const StatementVariant v1 = variant(
        "rpt請款明細表1", false, true,
        {{S("日期"), 90}, {S("單 號"), 585}, {S("印　　件　　名　　稱"), 1260}, {S("客戶單號"), 4275},
         {S("內　　容　　規　　格"), 5490}, {S("數 量"), kQtyX}, {S("單 價"), kPriceX}, {S("金  額"), kAmountX}, {S("小 計"), kSubtotalX}});
    static const StatementVariant v2 = variant(
        "rpt請款明細表2", false, false,
        {{S("日期"), 90}, {S("單 號"), 585}, {S("印　　　件　　　名　　　稱"), 1260}, {S("內　　容　　規　　格"), 5355},
         {S("數 量"), kQtyX}, {S("單 價"), kPriceX}, {S("金  額"), kAmountX}, {S("小  計"), kSubtotalX}});
    static const StatementVariant v4 = variant(
        "rpt請款明細表4", true, true,
        {{S("日期"), 90}, {S("工單單號"), 585}, {S("印　　　　件　　　　名　　　　稱　　／　　客 戶 單 號"), 1530},
         {S("數 量"), kQtyX}, {S("單 價"), kPriceX}, {S("金  額"), kAmountX}, {S("小  計"), kSubtotalX}});
    static const StatementVariant v3 = variant(
        "rpt請款明細表3", true, false,
        {{S("日期"), 90}, {S("工單單號"), 585}, {S("印　　　件　　　名　　　稱　／　內　  容　  規　  格"), 1530},
         {S("數 量"), kQtyX}, {S("單 價"), kPriceX}, {S("金  額"), kAmountX}, {S("小  計"), kSubtotalX}});
    switch (number) {
    case 2: return v2;
    case 3: return v3;
    case 4: return v4;
    default: return v1;
    }
}

// ---------------------------------------------------------------- the layout

rpt請款明細表::rpt請款明細表(const StatementVariant& v) : Layout(v.name), v_(v)
{
    using report::Scope;
    setDefaultFont(QStringLiteral("新細明體"), 10);
    const StatementGeometry& g = geometryOf(v_);
    const QString kai = QStringLiteral("標楷體");

    group(1).key(QStringLiteral("客戶代號"));
    // This group is the statement itself: its header carries the heading and its footer the
    // totals.
    group(2).key(QStringLiteral("請款年月")).repeatHeader();
    group(3).key(QStringLiteral("工單單號"));

    // The statement heading, on every page of the statement.
    report::Section& h = GroupHeader2;
    h.setHeight(3165);
    h.setWrap(false);
    h.field("txt公司名稱", {90, 0, 10800, 570}).font(kai, 20).center();
    h.field("txt地址", {90, 540, 10800, 285}).center().fitWidth(10800);
    h.label("Label1", "請款明細表", {4230, 900, 2520, 540}).font(kai, 18).center().border();
    // A hidden bound field brings the column's value into the section; GroupHeader2_Format reads
    // it and writes the bracketed text into fld客戶全銜.
    h.field("txt客戶全銜", "客戶全銜", {2430, 1440, 5940, 315}).size(14).hide();
    h.field("fld客戶全銜", {2430, 1755, 7020, 315}).size(13).fitWidth(7020);
    h.field("txt請款年月", "請款年月", {9795, 1785, 1005, 285}).size(11).hide();
    // The captions' boxes hold their text; the values start after them.
    h.label("Label10", "客戶名稱：", {90, 1800, 1200, 270});
    h.field("txt客戶代號", "客戶代號", {1290, 1800, 1080, 270}).size(11).fitWidth(1080);
    h.label("Label14", "通訊地址：", {90, 2115, 1200, 270});
    h.field("txt通訊地址", "通訊地址", {1290, 2115, 7380, 270}).size(11).fitWidth(7380);
    h.label("Label29", "頁　　次：", {8730, 2115, 1170, 270}).center();
    h.field("fld頁次", {9810, 2115, 1080, 270}).size(11);
    h.label("Label33", "聯  絡  人：", {90, 2430, 1200, 270});
    h.field("txt聯絡人", "聯絡人", {1290, 2430, 1440, 270}).size(11).fitWidth(1440);
    h.label("Label15", "聯絡電話：", {2790, 2430, 1020, 270});
    h.field("txt聯絡電話", "電話1", {3810, 2430, 2070, 270}).size(11).fitWidth(2070);
    h.label("Label16", "傳真號碼：", {5940, 2430, 1020, 270});
    h.field("txt傳真號碼", "傳真號碼", {6960, 2430, 1710, 270}).size(11).fitWidth(1710);
    h.label("Label6", "請款年月：", {8730, 2430, 1170, 270}).center();
    h.field("fld請款年月", {9810, 2430, 1080, 270}).size(11);
    h.line("Line1", {90, 2775}, {kRight, 2775}, 3);
    for (size_t i = 0; i < v_.headings.size(); ++i) {
        const int x = v_.headings[i].x;
        // A heading stops 45 twips before the next one, the last at kRight. The first runs from 90
        // to 585 - 45 = 540 and so is 450 wide.
        const int end = i + 1 < v_.headings.size() ? v_.headings[i + 1].x - 45 : kRight;
        h.label(QStringLiteral("lbl欄%1").arg(i + 1), v_.headings[i].text, {x, 2835, end - x, 270}).center().fitWidth(end - x);
        h.line(QStringLiteral("lin欄%1").arg(i + 1), {x, 3150}, {end, 3150});
    }

    // The job: on its own heading line (特殊) or on its first priced line (一般).
    report::Section& job = v_.jobLine ? GroupHeader3 : Detail;
    const int jobTop = 45;
    if (v_.jobLine)
        GroupHeader3.setHeight(360);
    job.field("txt完工", {90, jobTop, 450, 270}).center().wrap(false).fitWidth(450);
    // Hidden source of txt完工, which takes the last five characters of this text when the section
    // is formatted.
    job.field("txt完工日期", "完工日期", {90, 450, 720, 270}).mask(QStringLiteral("###/##/##")).hide();
    if (v_.jobLine) {
        job.field("txt工單單號", "工單單號", {585, jobTop, 900, 270}).center().wrap(false).fitWidth(900);
    } else {
        job.field("txt工單單號", "工單單號", {585, 450, 900, 270}).size(12).hide();
        // Holds just the end of the job number, set in Detail_Format, because the column is narrow
        // here: 585 + 630 leaves the usual 45 before the name at 1260.
        job.field("fld工單單號", {585, jobTop, 630, 270}).wrap(false).fitWidth(630);
    }
    job.field("txt印件名稱", "印件名稱", {g.titleX, jobTop, g.titleW, 270}).size(v_.jobLine ? 11 : 10).wrap(false).fitWidth(g.titleW);
    // Variants without the order number lack this control altogether, which is why Detail_Format
    // looks it up with find().
    if (v_.orderNumber)
        job.field("txt客戶單號", "客戶單號", {g.orderX, jobTop, g.orderW, 270}).wrap(false).fitWidth(g.orderW);

    // A priced line.
    Detail.setHeight(v_.jobLine ? 315 : 360);
    const int top = v_.jobLine ? 30 : 45;
    // 類別 and 明細 are never printed themselves; Detail_Format joins them into txt內容規格.
    Detail.field("txt類別", "類別", {4500, 450, 720, 270}).hide();
    Detail.field("txt明細", "明細", {5310, 450, 3150, 270}).hide();
    Detail.field("txt收件日期", "收件日期", {7000, 450, 720, 270}).hide();
    Detail.field("txt內容規格", {g.contentX, top, g.contentW, 270}).wrap(false).fitWidth(g.contentW);
    Detail.field("txt數量", "數量", {g.qtyX, top, kNumberWidth, 270}).right().wrap(false).fitWidth(kNumberWidth);
    // Rounded to the two decimals the pricing window shows a unit price with, grouped as the
    // amount beside it.
    Detail.field("txt單價", "單價", {g.priceX, top, kPriceWidth, 270}).mask(QStringLiteral("#,##0.00")).right().wrap(false).fitWidth(kPriceWidth);
    Detail.field("txt小計", "小計", {g.amountX, top, kAmountWidth, 270}).mask(QStringLiteral("#,##0")).right().wrap(false).fitWidth(kAmountWidth);
    // The subtotal ends inside the rules' right end, as the columns keep apart.
    const int subtotalW = kRight - 45 - g.subtotalX;
    Detail.field("txt單號小計", {g.subtotalX, top, subtotalW, 270}).right().wrap(false).fitWidth(subtotalW);

    GroupFooter3.setHeight(15);
    GroupFooter3.line("Line2", {90, 0}, {kRight, 0});

    // The statement's footer.
    report::Section& f = GroupFooter2;
    f.setHeight(1170);
    f.setWrap(false);
    f.line("Line3", {90, 0}, {kRight, 0});
    f.label("Label19", "合　　計：", {90, 90, 1260, 270});
    // Summed over group 2, the month, so the sum starts afresh with another statement.
    // GroupFooter2_Format reads it as a number for the tax and the total.
    f.field("txt合計", {1080, 90, 1620, 270}).size(11).sum(QStringLiteral("合計"), Scope::Group, 2).mask(QStringLiteral("###,###,##0"));
    f.label("Label21", "稅　　額：", {4140, 90, 1350, 270});
    f.field("txt稅額", {5130, 90, 1620, 270}).size(11);
    f.field("txt發票稅率", "發票稅率", {6930, 90, 1440, 270}).hide();
    f.label("Label22", "總　　計：", {8190, 90, 1260, 270});
    f.field("txt總計", {9180, 90, 1620, 270}).size(11).bold();
    f.label("Label20", "收款方式：", {90, 450, 1260, 270});
    f.field("txt收款方式", "收款方式", {1080, 450, 2610, 270}).fitWidth(2610);
    f.label("Label23", "統一編號：", {4140, 450, 1440, 270});
    f.field("txt統一編號", "統一編號", {5130, 450, 1620, 270}).fitWidth(1620);
    f.label("Label38", "發票號碼：", {8190, 450, 1260, 270});
    f.field("txt發票號碼", {9180, 450, 1620, 270});
    f.line("Line4", {90, 810}, {kRight, 810}, 3);
    // The remark prints whole, however many lines it has.
    f.field("txt請款備註", {90, 900, 8190, 270}).size(11).wrap(true).canGrow();
}

// Has to be called before the layout runs, as ActiveReport_ReportStart already looks at the first
// row.
void rpt請款明細表::取得欲列印陣列資料(const report::Table& rows)
{
    setRecords(rows);
}

void rpt請款明細表::ActiveReport_Initialize()
{
    // The rows are the window's: the layout reads nothing of its own.
}

// Puts the running state back to its start, so that a second run of the same layout does not
// continue from the first.
void rpt請款明細表::ActiveReport_ReportStart()
{
    page().orientation = report::Orientation::Portrait;
    page().paperSize = 1;
    // The margins arrive as text; int() cuts them to whole units, so 500.7 becomes 500.
    page().setMargins(400, int(db::val(margins_.top).toDouble()), 200, int(db::val(margins_.bottom).toDouble()));
    // The key starts as the first row's job with a line count of 0. The first Detail_Format then
    // meets the same job and counts up to 1, which marks the line as the job's first. Without rows
    // the key is empty.
    jobKey_ = records().isEmpty() ? QString() : TrimBlanks(records().text(QStringLiteral("工單單號"), 0));
    jobLine_ = 0;
    newStatement_ = false;
    jobSubtotal_ = 0;
    pages_.reset();
    // A footer of an earlier run may have left a page break on this header, which would otherwise
    // apply to the first statement too.
    GroupHeader2.setNewPage(report::NewPage::None);
}

void rpt請款明細表::GroupHeader2_Format()
{
    const QString customer = TrimBlanks(text(QStringLiteral("客戶代號")));
    const QString month = TrimBlanks(text(QStringLiteral("請款年月")));
    GroupHeader2["fld請款年月"].setText(RocDateText(month, RocDateStyle::Month));
    GroupHeader2["txt公司名稱"].setText(company().name);
    GroupHeader2["txt地址"].setText(company().address + QStringLiteral("　TEL：") + company().phone + QStringLiteral("　FAX：")
                                    + company().fax);
    // The brackets are added here because the bound field can hold just the column's value.
    GroupHeader2["fld客戶全銜"].setText(QStringLiteral("[　") + GroupHeader2["txt客戶全銜"].text() + QStringLiteral("　]"));
    // The header repeats on the statement's further pages, so this runs once more there and asks
    // for the next number under the same customer and month; another key has a count of its own.
    GroupHeader2["fld頁次"].setText(QString::number(pages_.next(StatementKey(customer, month))));
}

void rpt請款明細表::GroupHeader3_Format()
{
    // The other variants have this control in the detail section and fill it in Detail_Format.
    if (v_.jobLine)
        GroupHeader3["txt完工"].setText(rightOf(GroupHeader3["txt完工日期"].text(), 5));
}

// Gives the next row's value, trimmed as Detail_Format trims the current one, so the two can be
// compared directly. Past the last row it gives an asterisk, which differs from an ordinary job,
// customer or month and so makes the last row count as the end of its job and statement.
QString rpt請款明細表::lookAhead(const QString& column) const
{
    const int next = currentRecord() + 1;
    if (next > records().lastRow())
        return QStringLiteral("*");
    return TrimBlanks(records().text(column, next));
}

// Formats one row and carries the subtotal and the job's line count on to the next. It needs one
// call per row, in record order: a second call for the same row would add its amount twice and
// count its line twice.
void rpt請款明細表::Detail_Format()
{
    const QString job = TrimBlanks(text(QStringLiteral("工單單號")));
    const QString customer = TrimBlanks(text(QStringLiteral("客戶代號")));
    const QString month = TrimBlanks(text(QStringLiteral("請款年月")));
    const QString nextJob = lookAhead(QStringLiteral("工單單號"));
    if (lookAhead(QStringLiteral("請款年月")) != month || lookAhead(QStringLiteral("客戶代號")) != customer)
        newStatement_ = true;

    // Adds the record's amount, not the control's text, so the blanking of zeros further down
    // cannot affect the sum.
    jobSubtotal_ += db::val(text(QStringLiteral("小計"))).toDouble();
    report::Control& subtotal = Detail["txt單號小計"];
    // The job's last line carries its subtotal.
    if (nextJob != job) {
        // With lines of 300 and 200 in a job, the first line hides this field and the second
        // prints 500. The sum then goes back to 0 for the next job.
        subtotal.setText(amountText(jobSubtotal_));
        subtotal.setVisible(true);
        jobSubtotal_ = 0;
    } else {
        // The same control serves the following rows, so visibility is set in both branches;
        // otherwise a shown subtotal would stay on.
        subtotal.setVisible(false);
    }

    if (!v_.jobLine) {
        // A changed job number restarts the count at 1, an unchanged one raises it: three lines of
        // a job count 1, 2, 3.
        if (job != jobKey_) {
            jobKey_ = job;
            jobLine_ = 1;
        } else {
            ++jobLine_;
        }
        // The job's fields print on its first line and are hidden on the rest, so that its name
        // stands once above its further lines.
        const bool first = jobLine_ == 1;
        for (const char* name : {"txt完工", "fld工單單號", "txt印件名稱", "txt客戶單號"})
            if (report::Control* c = Detail.find(QString::fromUtf8(name)))
                c->setVisible(first);
        // From 113050012 the line prints 050012; in the same way the date 113/05/20 is cut to
        // 05/20 below.
        Detail["fld工單單號"].setText(rightOf(Detail["txt工單單號"].text(), 6));
        Detail["txt完工"].setText(rightOf(Detail["txt完工日期"].text(), 5));
    }

    const QString kind = Detail["txt類別"].text(), detail = Detail["txt明細"].text();
    // With both parts present they are joined by a dash. With one empty the other stands alone, so
    // no stray dash prints, and with both empty the content is empty.
    QString content;
    if (kind.isEmpty())
        content = detail;
    else if (detail.isEmpty())
        content = kind;
    else
        content = kind + QStringLiteral(" - ") + detail;
    Detail["txt內容規格"].setText(content);

    // The subtotal is not among the blanked fields: a job whose lines are all zero still shows 0
    // there.
    if (v_.zerosBlank)
        for (const char* name : {"txt數量", "txt單價", "txt小計"}) {
            report::Control& c = Detail[QString::fromUtf8(name)];
            if (db::val(c.text()).toDouble() == 0)
                c.setText(QString());
        }
}

// Runs after a statement's last row and before the next heading, so the page break set on
// GroupHeader2 here acts on the statement that follows.
void rpt請款明細表::GroupFooter2_Format()
{
    report::Control& sum = GroupFooter2["txt合計"];
    const double amount = sum.value().toDouble();
    // The tax is rounded to a whole amount before it is added, so the total contains the tax as
    // printed: 1,010 at 5 percent gives 50.5, thus 51, and a total of 1,061. Halves go away from
    // zero, so -50.5 becomes -51.
    const double tax = RoundHalfAwayFromZero(amount * db::val(GroupFooter2["txt發票稅率"].text()).toDouble() / 100.0);
    GroupFooter2["txt稅額"].setText(amountText(tax));
    GroupFooter2["txt總計"].setText(amountText(amount + tax));
    // Every statement after the first begins on a page of its own.
    GroupHeader2.setNewPage(newStatement_ ? report::NewPage::Before : report::NewPage::None);
    GroupFooter2["txt請款備註"].setText(remark_);
    // The key needs the raw month from the hidden field; fld請款年月 holds the display form, which
    // would not match the keys ReadInvoiceNumbers made.
    FillInvoiceNumber(TrimBlanks(text(QStringLiteral("客戶代號"))), TrimBlanks(GroupHeader2["txt請款年月"].text()));
}

// A customer and month without a valid invoice are not in the map, and the number stays empty.
void rpt請款明細表::FillInvoiceNumber(const QString& customer, const QString& month)
{
    GroupFooter2["txt發票號碼"].setText(invoices_.value(StatementKey(customer, month)));
}

// ---------------------------------------------------------------- the window

namespace {

ReportDescription statementDescription()
{
    ReportDescription d;
    d.name = QStringLiteral("frm請款明細表");
    d.caption = QStringLiteral("請款明細表");
    DateRow months;
    months.from = QStringLiteral("txt請款年月_起");
    months.to = QStringLiteral("txt請款年月_末");
    months.caption = QStringLiteral("請款年月:");
    months.kind = DateKind::Month;
    months.padOnLeave = false; // four digits are padded at the print
    months.check = DateCheck::MonthPlus01;
    months.emptyAllowed = false;
    months.message = QStringLiteral("「請款年月」日期輸入錯誤!");
    months.defaults = DateDefault::CurrentMonth;
    months.openUpper = QStringLiteral("99999");
    d.dates.push_back(months);
    TextRange jobs;
    jobs.from = QStringLiteral("txt工單單號_起");
    jobs.to = QStringLiteral("txt工單單號_末");
    jobs.caption = QStringLiteral("工單單號:");
    jobs.defaultTo = QStringLiteral("zzzzzzzzz");
    d.ranges.push_back(jobs);
    d.rangesAfterDates = true; // months, job numbers, then customers
    d.codes.push_back(CodeRow{});
    // The constructor and chosenLayout find the check box by this name, so it has to change in all
    // three places.
    d.checks.push_back({QStringLiteral("schk列印客戶單號"), QStringLiteral("列印客戶單號")});
    // The order matters: chosenLayout takes index 0 as 一般 and the other as 特殊.
    d.options.push_back(LayoutChoice(QStringList{QStringLiteral("一般"), QStringLiteral("特殊")}));
    d.escOnKeyPress = true;
    return d;
}

} // namespace

frm請款明細表::frm請款明細表(QWidget* parent) : ReportWindow(statementDescription(), parent)
{
    static const ToolbarButton kPresets[] = {{"預設值", u"預設值", u"預設值", QStyle::SP_FileDialogDetailedView}};
    QAction* presets = AddToolbarButtons(this, Toolbar1, kPresets).front();
    presets->setObjectName(QStringLiteral("預設值")); // the builder reads keys as Latin-1
    QObject::connect(presets, &QAction::triggered, this, [this] {
        // The dialog stores the remark itself, so its result is not looked at; HandStatementRows
        // reads the stored text again at the print.
        frm請款備註預設 remark(this);
        ui::execModal(remark);
    });
    // Beside the check box, in the criteria frame.
    QCheckBox* check = checkBox(QStringLiteral("schk列印客戶單號"));
    const QRect at = check->geometry();
    // The y of 0 is replaced right away by the check box's, which keeps the two level wherever the
    // base class has put the box.
    QPushButton* margins = MakeButton(Frame1, QStringLiteral("scmd邊界設定"), QStringLiteral("邊界設定"), {4620, 0, 1500, 360});
    margins->move(margins->x(), at.y());
    QObject::connect(margins, &QPushButton::clicked, this, [this] {
        frm邊界設定 settings(this);
        ui::execModal(settings);
    });
}

// 一般 gives 1 with the order number and 2 without; 特殊 gives 4 with it and 3 without.
// StatementVariantOf expects these numbers.
int frm請款明細表::chosenLayout() const
{
    const bool order = checkBox(QStringLiteral("schk列印客戶單號"))->isChecked();
    if (chosen(QStringLiteral("sopt選擇報表")) == 0)
        return order ? 1 : 2;
    return order ? 4 : 3;
}

// The argument is not used: the variant follows the window's controls as they stand when the
// layout is made.
std::unique_ptr<report::Layout> frm請款明細表::makeLayout(int)
{
    return std::make_unique<rpt請款明細表>(StatementVariantOf(chosenLayout()));
}

orvane::CompanyCard frm請款明細表::readCompany(db::Connection& conn)
{
    return BillingHeading(RequireCompanyCard(conn));
}

// Fills the layout completely before it runs. Rows and invoice numbers must come from the same
// request, since the footer matches them by customer and month. Database errors are not caught
// here and reach the caller.
void HandStatementRows(rpt請款明細表& statement, db::Connection& conn, const orvane::PrintRequest& request)
{
    const Selection s = StatementSelection(request);
    statement.取得欲列印陣列資料(report::Table::fromRows(conn.query(s.rowsSql(), s.params)));
    statement.setInvoiceNumbers(ReadInvoiceNumbers(conn, request));
    statement.setRemark(ReadStatementRemark(conn));
    statement.setMargins(ReadStatementMargins(conn));
}

// The cast relies on makeLayout, which creates no other layout class than this one.
void frm請款明細表::handRows(report::Layout& layout, db::Connection& conn)
{
    HandStatementRows(static_cast<rpt請款明細表&>(layout), conn, printRequest());
}

ORVANE_MENU_WINDOW(frm請款明細表);

} // namespace mainpanel::reports
