// The vendor payables detail (each vendor's purchase lines with subtotal, tax and total)
// and the monthly payment summary (each billing month's vendors with their sums).
#include "mainpanel/menuwindows.h"
#include "mainpanel/reports/accounts.h"

#include "platform/report/format.h"
#include "shared/core/exchange.h"
#include "shared/core/session/context.h"
#include "shared/core/values/fields.h"
#include "shared/core/values/rocdate.h"

#include <algorithm>

namespace mainpanel::reports {

using namespace orvane;

void AddTitleShadow(report::Section& s, const QRect& title)
{
    // The report engine draws no shadows: a dark box down and right of the title, declared
    // before it so the title's white box covers all but the offset.
    s.box(QStringLiteral("shp標題陰影"), title.translated(60, 60)).fill(Qt::black);
}

namespace {

// Both windows below add this same vendor row, and the selections read its two codes back as
// codeFrom and codeTo, so a change here shows in both.
CodeRow vendorRange()
{
    CodeRow r;
    r.list = CodeList::Vendors;
    r.box = QStringLiteral("txt廠商代號");
    r.label = QStringLiteral("lbl廠商簡稱");
    r.caption = QStringLiteral("廠　　商:");
    return r;
}

} // namespace

// ---------------------------------------------------------------- purchases of a billing-month range

namespace {

// Only the shape is tested: five characters, each 0 to 9, the first three later read as the year
// and the last two as the month. "11500" and "11513" pass too, so PurchasesBilledBetween has to
// cope with month numbers outside 1 to 12.
bool isMonth(const QString& m)
{
    return m.size() == 5 && std::all_of(m.begin(), m.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

// The count of one character equals the length only when the text holds nothing else, so "99999"
// is open while "99912" is not.
bool isOpenMonth(const QString& m)
{
    if (m.size() >= 5 && m.count(u'9') == m.size())
        return true;
    return m.size() >= 9 && m.count(u'z') == m.size();
}

// Zeros fill the left, as in padded(2, 2) giving "02" and padded(99, 3) giving "099". The dates
// are compared as text, so a dropped zero would change their order.
QString padded(int n, int width)
{
    return QStringLiteral("%1").arg(n, width, 10, QChar(u'0'));
}

} // namespace

// Builds a coarse condition on the purchases, wide enough to hold every date that can be billed in
// the months asked for, together with its parameters. It doesn't replace the exact test on 請款年月,
// which the selections add outside the grouped query. The alias is pasted into the SQL and must
// name the purchases table there; the callers pass "p", as groupedPurchases does.
PurchaseMonthBounds PurchasesBilledBetween(const QString& alias, const QString& from, const QString& to)
{
    PurchaseMonthBounds b;
    // Without a readable first month the condition and the parameters both stay empty.
    // groupedPurchases then writes no where clause, and the month range outside does all the
    // filtering.
    if (!isMonth(from))
        return b;
    // An open upper bound is the last month there can be, so that each arm stays a closed
    // range, which the planners weigh as narrow.
    const QString last = isMonth(to) && !isOpenMonth(to) ? to : QStringLiteral("99999");
    // A date is billed in its own month or, past the closing day, in the next one (any
    // month number from 12 up moves to January of the next year), so the earliest date
    // billed in from lies in the month before it.
    int year = from.left(3).toInt();
    // From "11503" the month is 3 and before becomes 2, giving the first day "1150201". From
    // "11501" the year drops to 114 and before becomes 12, giving "1141201". From "11513" the cap
    // of 12 gives "1151201".
    const int month = from.mid(3).toInt();
    int before = std::min(month - 1, 12);
    if (month <= 1) {
        --year;
        before = 12;
    }
    // Stepping back from a month in year 0 leaves the year at -1, which has no three-digit form,
    // so the range then starts at the lowest seven-digit text.
    const QString firstDay = year < 0 ? QStringLiteral("0000000") : padded(year, 3) + padded(before, 2) + QStringLiteral("01");
    // Day 99 lies past the end of any month, so as text "1150499" takes in every day of 11504
    // without the length of the month being known.
    const QString lastDay = last + QStringLiteral("99");
    const QString date = alias + QStringLiteral(R"(."採購日期")"), number = alias + QStringLiteral(R"(."採購單號")");
    QStringList arms;
    // Each arm adds one parenthesised range and its two values together. The placeholders are
    // positional, so the low value must be pushed before the high one, in the order the text names
    // them.
    auto arm = [&](const QString& column, const QString& low, const QString& lowOp, const QString& high,
                   const QString& highOp) {
        arms << QStringLiteral("(%1 %2 ? and %1 %3 ?)").arg(column, lowOp, highOp);
        b.params.push_back(low);
        b.params.push_back(high);
    };
    // Seven-digit dates come first. When firstDay begins with a zero, the arm after this one
    // repeats the range for six-digit dates: months "09903" to "09905" give "0990201" to "0990599"
    // here and "990201" to "990599" there. If the last month lies in year 100 or later, the
    // six-digit range ends at "999999" instead.
    arm(date, firstDay, QStringLiteral(">="), lastDay, QStringLiteral("<="));
    // A six-digit date is read as its year below 100 with a leading zero.
    if (firstDay.startsWith(u'0'))
        arm(date, firstDay.mid(1), QStringLiteral(">="), lastDay.startsWith(u'0') ? lastDay.mid(1) : QStringLiteral("999999"),
            QStringLiteral("<="));
    // Purchases are also taken when their number starts with one of the months asked for, whatever
    // their date. The upper end is exclusive here, being the bound just past all numbers that
    // begin with the last month.
    arm(number, from, QStringLiteral(">="), db::beginsWith(last).upper, QStringLiteral("<"));
    // The outer parentheses keep the or-joined arms together if the condition is ever joined to
    // another one with and.
    b.condition = QStringLiteral("(") + arms.join(QStringLiteral(" or ")) + QStringLiteral(")");
    return b;
}

namespace {

// Sums per vendor and billing month over the purchases p (joined to their month m) that
// bounds leaves, under alias t.
QString groupedPurchases(const QString& sums, const PurchaseMonthBounds& bounds, const QString& joins = {})
{
    // All three texts go in with one arg call, so a percent sign inside one of them isn't taken
    // for a placeholder. The joins text lands right before the purchases table, which is why it
    // has to end in "join ". An empty condition leaves the where clause out altogether.
    return QStringLiteral(R"((select m."廠商代號", m."請款年月", %1 from %2"採購資料" p join "採購請款年月" m on m."採購單號" = p."採購單號"%3 group by m."廠商代號", m."請款年月"))")
        .arg(sums, joins, bounds.condition.isEmpty() ? QString() : QStringLiteral(" where ") + bounds.condition);
}

} // namespace

// The allowances are summed by a subquery for each purchase instead of a join. A purchase of 1000
// with allowances of 30 and 20 thus adds 1000 once and 50 in allowances; joined to its two lines
// it would add 1000 twice. The left join keeps a vendor's sums even when the vendor file has no
// such code, with the name and telephone null.
QString PayablesSource(const PurchaseMonthBounds& bounds)
{
    return QStringLiteral(R"((select t."廠商代號", v."廠商簡稱", v."電話1", t."請款年月", t."應付金額", t."已付金額", t."應付金額" - t."已付金額" as "未付金額", t."折讓" from %1 t left join "廠商資料" v on v."廠商代號" = t."廠商代號") "付款明細表")")
        .arg(groupedPurchases(QStringLiteral(R"(coalesce(sum(p."總計"), 0) as "應付金額", coalesce(sum(p."已付金額"), 0) as "已付金額", coalesce(sum((select sum(d."折讓金額") from "付款銷帳明細" d where d."採購單號" = p."採購單號")), 0) as "折讓")"),
                              bounds));
}

// The allowance table is put in front of the purchases, so its own on clause has to be slipped in
// after them, which the replace does. The text searched for must match the join in
// groupedPurchases character for character: replace changes nothing when it finds no match, and
// the SQL would lack that clause. Since the joins are inner, a vendor and month without allowance
// lines yields no row.
QString PaymentAllowancesSource(const PurchaseMonthBounds& bounds)
{
    // Every allowance line of the purchases, in its purchase's month.
    return groupedPurchases(QStringLiteral(R"(coalesce(sum(d."折讓金額"), 0) as "折讓")"), bounds,
                            QStringLiteral(R"("付款銷帳明細" d join )"))
               .replace(QStringLiteral(R"(join "採購請款年月" m on m."採購單號" = p."採購單號")"),
                        QStringLiteral(R"(on p."採購單號" = d."採購單號" join "採購請款年月" m on m."採購單號" = p."採購單號")"))
           + QStringLiteral(R"( "付款明細表_A")");
}

// Same build as PayablesSource, but with the purchases' net, tax and gross sums and the vendor's
// contact. A sum over nulls alone becomes 0, so the amounts are never null.
QString MonthlyPaymentsSource(const PurchaseMonthBounds& bounds)
{
    return QStringLiteral(R"((select t."廠商代號", v."廠商簡稱", v."電話1", v."聯絡人", t."請款年月", t."合計", t."稅額", t."總計" from %1 t left join "廠商資料" v on v."廠商代號" = t."廠商代號") "每月付款")")
        .arg(groupedPurchases(QStringLiteral(R"(coalesce(sum(p."合計"), 0) as "合計", coalesce(sum(p."稅額"), 0) as "稅額", coalesce(sum(p."總計"), 0) as "總計")"),
                              bounds));
}

Selection PaymentAllowancesSelection(const AgeingRequest& r)
{
    const QString from = TrimBlanks(r.monthFrom), to = TrimBlanks(r.monthTo);
    const PurchaseMonthBounds bounds = PurchasesBilledBetween(QStringLiteral("p"), from, to);
    Selection s;
    s.columns = QStringLiteral(R"("廠商代號", "請款年月", "折讓")");
    s.from = PaymentAllowancesSource(bounds);
    // The bounds' placeholders stand in the from clause, ahead of the where clause, so their
    // values must come first in the list. Assigning them after AddRange would also wipe the values
    // it had added.
    s.params = bounds.params;
    AddRange(s, db::q(QStringLiteral("廠商代號")), TrimBlanks(r.partyFrom), TrimBlanks(r.partyTo));
    // This is the exact month test. For months from "11503" the bounds let in a purchase dated
    // 1150205; if it was billed in 11502, its group is dropped here.
    AddRange(s, db::q(QStringLiteral("請款年月")), from, to);
    return s;
}

// ---------------------------------------------------------------- vendor payables

Selection VendorPayablesSelection(const orvane::PrintRequest& r)
{
    Selection s;
    s.from = db::q(QStringLiteral("廠商應付明細"));
    // This report is limited by purchase date, not by billing month, so PurchasesBilledBetween has
    // no part in it.
    AddRange(s, db::q(QStringLiteral("採購日期")), TrimBlanks(r.dateFrom), TrimBlanks(r.dateTo));
    AddRange(s, db::q(QStringLiteral("廠商代號")), TrimBlanks(r.codeFrom), TrimBlanks(r.codeTo));
    // The vendor must lead, since the layout groups on it and needs each vendor's lines together.
    // The order within the vendor also decides which line is last, and the footer takes its tax
    // rate from that line.
    s.order = QStringLiteral(R"("廠商代號", "採購單號", "序")");
    return s;
}

rpt廠商應付明細::rpt廠商應付明細(const orvane::PrintRequest& request) : ReportListLayout(QStringLiteral("rpt廠商應付明細"), VendorPayablesSelection(request), {}, request)
{
    setDefaultFont(QStringLiteral("新細明體"), 10);
    group(1).key(QStringLiteral("廠商代號"));
    GroupHeader1.setHeight(2220);
    GroupHeader1.setWrap(false);
    addCompany({180, 0, 11160, 540});
    AddTitleShadow(GroupHeader1, {4410, 540, 2700, 540});
    addTitle(QStringLiteral("廠商應付明細"), {4410, 540, 2700, 540}).border(1).back(Qt::white);
    addPageNumber({9180, 1230, 1170, 270}, {10350, 1230, 990, 270}, QStringLiteral("txt頁次"), QStringLiteral("頁　　次："));
    GroupHeader1.label("Label10", "廠商名稱：", {180, 1500, 1260, 270}).size(11).center();
    GroupHeader1.field("txt廠商簡稱", "廠商簡稱", {1440, 1455, 3780, 315}).size(12);
    addPrintDate({9180, 1500, 1170, 270}, {10350, 1500, 990, 270}, QStringLiteral("txt印表日期"));
    for (const char* n : {"lbl頁次", "txt頁次", "lbl列表日期", "txt印表日期"})
        GroupHeader1[n].size(11);
    GroupHeader1.line(QStringLiteral("Line4"), {180, 1815}, {11340, 1815}, 3);
    Detail.setHeight(420);
    addColumns({{QStringLiteral("採購單號"), 180, 900, QStringLiteral("txt採購單號"), QStringLiteral("採購單號")},
                {QStringLiteral("日　期"), 1170, 810, QStringLiteral("txt採購日期"), QStringLiteral("採購日期"), QStringLiteral("###/##/##")},
                {QStringLiteral("代　　號"), 2070, 1440, QStringLiteral("txt物料代號"), QStringLiteral("物料代號")},
                {QStringLiteral("名　　　稱　　　規　　　格"), 3600, 4230, QStringLiteral("txt物料名稱"), QStringLiteral("物料名稱")},
                {QStringLiteral("數　量"), 7920, 900, QStringLiteral("txt數量"), QStringLiteral("數量")},
                {QStringLiteral("單位"), 8910, 450, QStringLiteral("txt單位"), QStringLiteral("單位")},
                {QStringLiteral("單　價"), 9450, 900, QStringLiteral("txt單價"), QStringLiteral("單價"), QStringLiteral("#,##0.00")},
                {QStringLiteral("金   額"), 10440, 900, QStringLiteral("txt小計"), QStringLiteral("小計"), QStringLiteral("#,##0")}},
               1905, 2205, 75, 315, 405, 180, 11340);
    // The bound follows the eight columns passed to addColumns above; a column added there needs
    // it raised.
    for (int i = 1; i <= 8; ++i)
        GroupHeader1[QStringLiteral("lbl欄%1").arg(i)].center();
    Detail["txt採購單號"].center();
    Detail["txt採購日期"].center();
    for (const char* n : {"txt數量", "txt單價", "txt小計"})
        Detail[n].right();

    GroupFooter1.setHeight(495);
    // Each vendor ends its page, so every vendor's statement starts on a fresh one, in step with
    // the page count kept per vendor.
    GroupFooter1.setNewPage(report::NewPage::After);
    GroupFooter1.setWrap(false);
    GroupFooter1.label("Label23", "合　　計：", {180, 60, 1260, 355}).size(11).center();
    // The three footer amounts are bound to no column; GroupFooter1_Format writes them from the
    // running subtotal and rate.
    GroupFooter1.field("txt合計", {1350, 60, 1620, 355}).size(11);
    GroupFooter1.label("Label24", "稅　　額：", {4590, 60, 1260, 355}).size(11).center();
    GroupFooter1.field("txt稅額", {5760, 60, 1530, 355}).size(11);
    GroupFooter1.label("Label25", "總　　計：", {8550, 60, 1260, 355}).size(11).center();
    GroupFooter1.field("txt總計", {9720, 60, 1620, 360}).size(12).right().fitWidth(1620);
    GroupFooter1.line(QStringLiteral("Line14"), {180, 450}, {11340, 450}, 3);
}

// Clears what an earlier run of the same layout may have left behind, so that page numbers and
// sums start afresh.
void rpt廠商應付明細::ActiveReport_ReportStart()
{
    ReportListLayout::ActiveReport_ReportStart();
    pages_.reset();
    subtotal_ = 0;
    rate_ = 0;
}

void rpt廠商應付明細::GroupHeader1_Format()
{
    ReportListLayout::GroupHeader1_Format();
    // Pages count per vendor code: two vendors of one short name keep their own numbers.
    GroupHeader1["txt頁次"].setText(QString::number(pages_.next(TrimBlanks(text(QStringLiteral("廠商代號"))))));
}

void rpt廠商應付明細::Detail_Format()
{
    // The subtotal grows line by line until the footer prints and clears it, while the rate is
    // simply overwritten.
    subtotal_ += MoneyOfText(text(QStringLiteral("小計")));
    rate_ = ValueOfText(text(QStringLiteral("發票稅率"))); // the rate of the vendor's last line
}

// With a subtotal of 1008 and a rate of 5 the tax is 50.40 and the total 1058.40, printed as
// 1,008, 50 and 1,058. The total is rounded from the unrounded parts: 108.40 with tax 5.42 makes
// 113.82 and prints 114 beside 108 and 5.
void rpt廠商應付明細::GroupFooter1_Format()
{
    // The tax to two decimals, printed whole; the total is the subtotal and that tax, whole.
    const Money tax = RoundMoney(MoneyFromDouble(MoneyToDouble(subtotal_) * rate_ / 100.0), 2);
    const Money total = RoundMoney(subtotal_ + tax, 0);
    const QString mask = QStringLiteral("#,##0");
    GroupFooter1["txt合計"].setText(report::formatMask(MoneyToDouble(subtotal_), mask));
    GroupFooter1["txt稅額"].setText(report::formatMask(MoneyToDouble(tax), mask));
    GroupFooter1["txt總計"].setText(report::formatMask(MoneyToDouble(total), mask));
    // The next vendor's lines are added to these same members, so they must be back at zero before
    // its first line.
    subtotal_ = 0;
    rate_ = 0;
}

// The description is built by a lambda called on the spot, because the base class needs it
// complete before this constructor's body runs.
frm廠商應付明細::frm廠商應付明細(QWidget* parent)
    : ReportWindow(
          [] {
              ReportDescription d;
              d.name = QStringLiteral("frm廠商應付明細");
              d.caption = QStringLiteral("廠商應付明細");
              d.dates.push_back(DayRange(QStringLiteral("txt採購日期_起"), QStringLiteral("txt採購日期_末"),
                                         QStringLiteral("採購日期:"), QStringLiteral("「採購日期」日期輸入錯誤!")));
              d.codes.push_back(vendorRange());
              return d;
          }(),
          parent)
{
}

// The window offers no options, so the choice passed in is ignored.
std::unique_ptr<report::Layout> frm廠商應付明細::makeLayout(int)
{
    return std::make_unique<rpt廠商應付明細>(printRequest());
}

ORVANE_MENU_WINDOW(frm廠商應付明細);

// ---------------------------------------------------------------- monthly payments

Selection MonthlyPaymentsSelection(const orvane::PrintRequest& r)
{
    Selection s;
    // Here dateFrom and dateTo carry billing months, not days, because the window's row is of the
    // month kind.
    const QString from = TrimBlanks(r.dateFrom), to = TrimBlanks(r.dateTo);
    const PurchaseMonthBounds bounds = PurchasesBilledBetween(QStringLiteral("p"), from, to);
    s.from = MonthlyPaymentsSource(bounds);
    s.params = bounds.params;
    // The months are applied twice: inside the grouped query as wide bounds on the purchases, and
    // here exactly on the month of each group.
    AddRange(s, db::q(QStringLiteral("請款年月")), from, to);
    AddRange(s, db::q(QStringLiteral("廠商代號")), TrimBlanks(r.codeFrom), TrimBlanks(r.codeTo));
    // The month leads because the layout starts a new group, and with it a new page, whenever it
    // changes.
    s.order = QStringLiteral(R"("請款年月", "廠商代號")");
    return s;
}

rpt每月付款總表::rpt每月付款總表(const orvane::PrintRequest& request) : ReportListLayout(QStringLiteral("rpt每月付款總表"), MonthlyPaymentsSelection(request), {}, request)
{
    group(1).key(QStringLiteral("請款年月"));
    GroupHeader1.setHeight(2280);
    GroupHeader1.setWrap(false);
    addCompany({180, 0, 10980, 540});
    AddTitleShadow(GroupHeader1, {4320, 540, 2700, 540});
    addTitle(QStringLiteral("每月付款總表"), {4320, 540, 2700, 540}).border(1).back(Qt::white);
    addPageNumber({8640, 1080, 1260, 360}, {9900, 1080, 1260, 360}, QStringLiteral("txt頁次"), QStringLiteral("頁　　次："));
    GroupHeader1.label("Label10", "請款年月：", {180, 1425, 1260, 360});
    GroupHeader1.field("fld請款年月", {1440, 1425, 1440, 360});
    addPrintDate({8640, 1425, 1260, 360}, {9900, 1425, 1260, 360}, QStringLiteral("fld印表日期"));
    GroupHeader1.line(QStringLiteral("Line4"), {180, 1815}, {11160, 1815}, 3);
    struct Heading {
        const char* text;
        int x, width;
    };
    int n = 0;
    // The first heading stays left-aligned and spans two detail fields: 180 to 2700 covers the
    // vendor's code and its short name. The counter names the labels and underlines from 1 to 6.
    for (const Heading& h : {Heading{"廠   商", 180, 2520}, Heading{"聯  絡  電  話", 2790, 1890}, Heading{"聯  絡  人", 4770, 1260},
                             Heading{"合　　計", 6120, 1710}, Heading{"稅　額", 7920, 1350}, Heading{"總　　計", 9360, 1800}}) {
        report::Control& l = GroupHeader1.label(QStringLiteral("lbl欄%1").arg(++n), QString::fromUtf8(h.text), {h.x, 1905, h.width, 360});
        if (n > 1)
            l.center();
        GroupHeader1.line(QStringLiteral("lin欄%1").arg(n), {h.x, 2270}, {h.x + h.width, 2270});
    }
    Detail.setHeight(465);
    Detail.setWrap(false);
    Detail.field("txt廠商代號", "廠商代號", {180, 75, 1170, 360}).fitWidth(1170);
    Detail.field("txt廠商簡稱", "廠商簡稱", {1350, 75, 1350, 360}).fitWidth(1350);
    Detail.field("txt電話1", "電話1", {2790, 75, 1890, 360}).fitWidth(1890);
    Detail.field("txt聯絡人", "聯絡人", {4770, 75, 1260, 360}).fitWidth(1260);
    Detail.field("txt合計", "合計", {6120, 75, 1710, 360}).right().mask(QStringLiteral("#,##0"));
    Detail.field("txt稅額", "稅額", {7920, 75, 1350, 360}).right().mask(QStringLiteral("#,##0"));
    Detail.field("txt總計", "總計", {9360, 75, 1800, 360}).right().mask(QStringLiteral("#,##0"));
    addRule(Detail, 450, 180, 11160);

    GroupFooter1.setHeight(570);
    GroupFooter1.setNewPage(report::NewPage::After);
    GroupFooter1.setWrap(false);
    GroupFooter1.label("Label14", "合　　計：", {180, 75, 1260, 360});
    // The report engine sums these itself over group 1, so this layout keeps no running amounts.
    // The boxes end at their columns' right edges, as 6135 + 1695 and 6120 + 1710 both give 7830,
    // which keeps the larger type in line with the figures above.
    GroupFooter1.field("Field2", {6135, 75, 1695, 360}).sum(QStringLiteral("合計"), report::Scope::Group, 1).size(14).right().mask(QStringLiteral("###,###,##0")).fitWidth(1695);
    GroupFooter1.field("Field1", {7920, 75, 1350, 360}).sum(QStringLiteral("稅額"), report::Scope::Group, 1).size(14).right().mask(QStringLiteral("###,###,##0")).fitWidth(1350);
    GroupFooter1.field("txt總金額", {9390, 75, 1770, 360}).sum(QStringLiteral("總計"), report::Scope::Group, 1).size(14).right().mask(QStringLiteral("#,##0")).fitWidth(1770);
    GroupFooter1.line(QStringLiteral("Line7"), {180, 495}, {11160, 495}, 3);
}

void rpt每月付款總表::ActiveReport_ReportStart()
{
    ReportListLayout::ActiveReport_ReportStart();
    pages_.reset();
}

void rpt每月付款總表::GroupHeader1_Format()
{
    ReportListLayout::GroupHeader1_Format();
    const QString month = TrimBlanks(text(QStringLiteral("請款年月")));
    // Pages are counted per month, so each month's summary starts again with its own number.
    GroupHeader1["txt頁次"].setText(QString::number(pages_.next(month)));
    GroupHeader1["fld請款年月"].setText(RocDateText(month, RocDateStyle::MonthSpaced));
}

frm每月付款總表::frm每月付款總表(QWidget* parent)
    : ReportWindow(
          [] {
              ReportDescription d;
              d.name = QStringLiteral("frm每月付款總表");
              d.caption = QStringLiteral("每月付款總表");
              DateRow months;
              months.from = QStringLiteral("txt請款年月_起");
              months.to = QStringLiteral("txt請款年月_末");
              months.caption = QStringLiteral("請款年月:");
              months.kind = DateKind::Month;
              months.check = DateCheck::MonthPlus01;
              months.emptyAllowed = false;
              months.message = QStringLiteral("「請款年月」日期輸入錯誤!");
              months.defaults = DateDefault::CurrentMonth;
              // The same "99999" that PurchasesBilledBetween takes as its open upper month, so a
              // range left open at the top reads alike in both places.
              months.openUpper = QStringLiteral("99999");
              d.dates.push_back(months);
              d.codes.push_back(vendorRange());
              return d;
          }(),
          parent)
{
}

std::unique_ptr<report::Layout> frm每月付款總表::makeLayout(int)
{
    return std::make_unique<rpt每月付款總表>(printRequest());
}

ORVANE_MENU_WINDOW(frm每月付款總表);

} // namespace mainpanel::reports
