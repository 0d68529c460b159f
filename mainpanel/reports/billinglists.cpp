// The billing lists: the monthly billing summary, the open and closed quotation lists and
// the finished jobs that still wait for their pricing.
#include "mainpanel/menuwindows.h"
#include "mainpanel/reports/billing.h"
#include "mainpanel/reports/reports.h"

#include "shared/core/exchange.h"
#include "shared/core/session/context.h"
#include "shared/core/values/rocdate.h"

namespace mainpanel::reports {

using namespace orvane;

namespace {

// Describes the two month boxes of the summary window. The check appends "01" to the month and
// tests the result as a day, so "11305" is tested as "1130501". The check sees the month after the
// padding at print, because padAtPrint keeps its default of true.
DateRow monthRange()
{
    DateRow r;
    r.from = QStringLiteral("txt請款年月_起");
    r.to = QStringLiteral("txt請款年月_末");
    r.caption = QStringLiteral("請款年月:");
    r.kind = DateKind::Month;
    r.padOnLeave = false; // leaving a month box changes nothing; the print pads four digits
    r.check = DateCheck::MonthPlus01;
    r.emptyAllowed = false;
    r.message = QStringLiteral("「請款年月」日期輸入錯誤!");
    r.defaults = DateDefault::CurrentMonth;
    // AddRange does not count "99999" among its open bounds, so this value would be bound as an
    // ordinary upper limit. As text it is not below any five-digit month, "11305" for example.
    r.openUpper = QStringLiteral("99999");
    return r;
}

} // namespace

// ---------------------------------------------------------------- monthly billing summary

Selection MonthlyBillingSelection(const orvane::PrintRequest& r)
{
    // The columns stay at "*", so the layout may bind its fields to any column of 每月請款.
    Selection s;
    s.from = QStringLiteral(R"("每月請款")");
    AddRange(s, QStringLiteral(R"("請款年月")"), r.dateFrom, r.dateTo);
    AddRange(s, QStringLiteral(R"("客戶代號")"), r.codeFrom, r.codeTo);
    // The month has to come first in the order. The layout starts a new group whenever 請款年月
    // changes, so a month whose rows were scattered would print several headers and several
    // partial totals.
    s.order = QStringLiteral(R"("請款年月", "客戶代號")");
    return s;
}

// The layout builds its selection from the same request as the window's selection(), so the rows
// counted and the rows printed agree as long as both go through MonthlyBillingSelection.
rpt每月請款總表::rpt每月請款總表(const orvane::PrintRequest& request) : ReportListLayout(QStringLiteral("rpt每月請款總表"), MonthlyBillingSelection(request), {}, request)
{
    group(1).key(QStringLiteral("請款年月"));
    GroupHeader1.setHeight(2280);
    addCompany({180, 0, 10980, 540});
    addTitle(QStringLiteral("每月請款總表"), {4320, 540, 2700, 540}).border();
    // This hidden field carries the raw month of the group. GroupHeader1_Format reads it to fill
    // the visible fld請款年月, which has no column of its own, so removing it would leave the header
    // without its month and the page counter without its key.
    GroupHeader1.field("txt請款年月", "請款年月", {1350, 1080, 1440, 270}).hide();
    addPageNumber({8640, 1080, 1260, 360}, {9900, 1080, 1260, 360}, QStringLiteral("txt頁次"), QStringLiteral("頁　　次："));
    GroupHeader1.label("Label10", "請款年月：", {180, 1425, 1260, 360}).wrap(false);
    GroupHeader1.field("fld請款年月", {1440, 1425, 1530, 360}).wrap(false);
    addPrintDate({8640, 1425, 1260, 360}, {9900, 1425, 1260, 360}, QStringLiteral("fld印表日期"));
    GroupHeader1.line("Line1", {180, 1815}, {11160, 1815}, 3);
    Detail.setHeight(465);
    // The first heading is 2520 wide and spans two fields, the customer code and the short name
    // added below. The last number, 1170, narrows the code field itself, which therefore ends at
    // 180 + 1170 = 1350.
    addColumns({{QStringLiteral("客  戶"), 180, 2520, QStringLiteral("txt客戶代號"), QStringLiteral("客戶代號"), {}, false, 1170},
                {QStringLiteral("聯  絡  電  話"), 2790, 1890, QStringLiteral("txt電話1"), QStringLiteral("電話1")},
                {QStringLiteral("聯  絡  人"), 4770, 1260, QStringLiteral("txt聯絡人"), QStringLiteral("聯絡人")},
                {QStringLiteral("合　　計"), 6120, 1710, QStringLiteral("txt合計"), QStringLiteral("合計"), QStringLiteral("#,##0")},
                {QStringLiteral("稅　額"), 7920, 1350, QStringLiteral("txt稅額"), QStringLiteral("稅額"), QStringLiteral("#,##0")},
                {QStringLiteral("總　　計"), 9360, 1800, QStringLiteral("txt總計"), QStringLiteral("總計"), QStringLiteral("#,##0")}},
               1905, 2270, 75, 360, 450);
    // Starts at 1350, where the code field ends, and closes at 2700, the right edge of the shared
    // heading (180 + 2520).
    Detail.field("txt客戶簡稱", "客戶簡稱", {1350, 75, 1350, 360}).wrap(false).fitWidth(1350);
    // The amounts are looked up by name, so this loop has to follow addColumns, which creates
    // them.
    for (const char* f : {"txt合計", "txt稅額", "txt總計"})
        Detail[f].right();
    GroupFooter1.setHeight(570);
    // Each month ends its page, so two months never share one; the page numbers, which are counted
    // by month, depend on that.
    GroupFooter1.setNewPage(report::NewPage::After);
    GroupFooter1.label("Label14", "合　　計：", {180, 75, 1260, 360}).wrap(false);
    // Adds one month total. The sum runs over group 1, so it starts again with every month instead
    // of growing through the report.
    const auto sum = [this](const char* name, const char* column, QRect r, const char* mask) {
        GroupFooter1.field(name, r).size(14).right().wrap(false).sum(QString::fromUtf8(column), report::Scope::Group, 1).mask(QString::fromUtf8(mask)).fitWidth(r.width());
    };
    // The three totals are placed so that their right edges meet those of their columns: 6135 +
    // 1695 = 7830 = 6120 + 1710 here, and 9270 and 11160 for the other two. Moving a column means
    // moving its total as well.
    sum("Field2", "合計", {6135, 75, 1695, 360}, "###,###,##0");
    sum("Field1", "稅額", {7920, 75, 1350, 360}, "###,###,##0");
    sum("txt總金額", "總計", {9390, 75, 1770, 360}, "#,##0");
    GroupFooter1.line("Line2", {180, 495}, {11160, 495}, 3);
}

// Clears the page counts before the first header is formatted, so that a layout started again does
// not continue the numbering of its previous run.
void rpt每月請款總表::ActiveReport_ReportStart()
{
    ReportListLayout::ActiveReport_ReportStart();
    pages_.reset();
}

void rpt每月請款總表::GroupHeader1_Format()
{
    ReportListLayout::GroupHeader1_Format();
    // The trimmed month serves both as the text to convert and as the counter's key, so trailing
    // blanks in the stored value cannot split one month into two page sequences.
    const QString month = TrimBlanks(GroupHeader1["txt請款年月"].text());
    GroupHeader1["fld請款年月"].setText(RocDateText(month, RocDateStyle::MonthSpaced));
    // Each month numbers its own pages.
    GroupHeader1["txt頁次"].setText(QString::number(pages_.next(month)));
}

namespace {

ReportDescription summaryDescription()
{
    ReportDescription d;
    d.name = QStringLiteral("frm每月請款總表");
    d.caption = QStringLiteral("每月請款總表");
    d.dates.push_back(monthRange());
    CodeRow customers;
    // This only narrows the codes offered in the boxes. The selection has no condition on "0000"
    // and goes by the two bounds alone.
    customers.list = CodeList::CustomersBut0000;
    d.codes.push_back(customers);
    return d;
}

} // namespace

frm每月請款總表::frm每月請款總表(QWidget* parent) : ReportWindow(summaryDescription(), parent) {}

// There is one layout, so the choice index is ignored. The request is taken at the moment of the
// call and has to be filled by then.
std::unique_ptr<report::Layout> frm每月請款總表::makeLayout(int)
{
    return std::make_unique<rpt每月請款總表>(printRequest());
}

ORVANE_MENU_WINDOW(frm每月請款總表);

// ---------------------------------------------------------------- quotation deal lists

const DealState& OpenDeals()
{
    // A local static lives until the program ends, which lets the windows keep a reference to it
    // instead of a copy. Everything in which the two lists differ is held in this data; the
    // selection, layout and window code is shared.
    static const DealState s{QStringLiteral("N"), QStringLiteral("frm未成交明細表"), QStringLiteral("未成交明細表"),
                             QStringLiteral("rpt未成交明細表"), QStringLiteral("Field2")};
    return s;
}

const DealState& ClosedDeals()
{
    static const DealState s{QStringLiteral("Y"), QStringLiteral("frm已成交明細表"), QStringLiteral("已成交明細表"),
                             QStringLiteral("rpt已成交明細表"), QStringLiteral("Field1")};
    return s;
}

Selection DealSelection(const orvane::PrintRequest& r, const DealState& state)
{
    Selection s;
    // The columns are named one by one because both tables have a 客戶代號, which "*" would return
    // twice.
    s.columns = QStringLiteral(R"(q."報價單號", q."報價日期", q."客戶代號", c."客戶簡稱", q."印件名稱", q."訂購數量",
 q."成交單價", q."成交總價", q."聯絡電話")");
    // An inner join: a quotation of a customer no longer on file is in neither list.
    s.from = QStringLiteral(R"("報價資料" q join "客戶資料" c on c."客戶代號" = q."客戶代號")");
    AddRange(s, QStringLiteral(R"(q."報價日期")"), r.dateFrom, r.dateTo);
    AddRange(s, QStringLiteral(R"(q."客戶代號")"), r.codeFrom, r.codeTo);
    // The state is bound last, after the values of both ranges, to match the place of its "?". For
    // quotation dates 1130101 to 1130131 and codes "0001" to "zzzzzzzzzz", the open code bound
    // adds nothing, so four values are bound: the two dates, "0001" and "N".
    AddCondition(s, QStringLiteral(R"(q."成交狀態" = ?)"), {state.state});
    s.order = QStringLiteral(R"(q."客戶代號", q."報價單號")");
    return s;
}

// The state supplies the layout's name, title and total field as well as its rows, so one class
// prints either list.
rpt成交明細表::rpt成交明細表(const orvane::PrintRequest& request, const DealState& state) : ReportListLayout(state.layout, DealSelection(request, state), {}, request)
{
    setDefaultFont(QStringLiteral("新細明體"), 11);
    GroupHeader1.setHeight(2280);
    addCompany({180, 0, 10980, 540});
    addTitle(state.title, {4230, 540, 2700, 540}).border();
    addPageNumber({8730, 1080, 1260, 360}, {9990, 1080, 1170, 360}, QStringLiteral("txt頁次"), QStringLiteral("頁　　次："));
    GroupHeader1.label("lbl報價日期", "報價日期：", {180, 1425, 1260, 360}).wrap(false);
    GroupHeader1.field("txt報價日期_起", {1440, 1425, 2250, 360}).wrap(false);
    GroupHeader1.label("lbl至", "～", {3690, 1425, 270, 360});
    GroupHeader1.field("txt報價日期_末", {3960, 1425, 2250, 360}).wrap(false);
    addPrintDate({8730, 1425, 1260, 360}, {9990, 1425, 1170, 360}, QStringLiteral("txt印表日期"));
    addRule(GroupHeader1, 1815);
    Detail.setHeight(465);
    addColumns({{QStringLiteral("報價單號"), 180, 1080, QStringLiteral("txt報價單號"), QStringLiteral("報價單號")},
                {QStringLiteral("客戶簡稱"), 1350, 1080, QStringLiteral("txt客戶簡稱"), QStringLiteral("客戶簡稱")},
                {QStringLiteral("印　　 件　　 名　　 稱"), 2520, 3870, QStringLiteral("txt印件名稱"), QStringLiteral("印件名稱")},
                {QStringLiteral("訂購數量"), 6480, 990, QStringLiteral("txt訂購數量"), QStringLiteral("訂購數量"), QStringLiteral("#,##0")},
                // A deal price of up to three decimals, grouped as the totals beside it.
                {QStringLiteral("成交單價"), 7560, 990, QStringLiteral("txt成交單價"), QStringLiteral("成交單價"), QStringLiteral("#,##0.000")},
                {QStringLiteral("成交總價"), 8640, 990, QStringLiteral("txt成交總價"), QStringLiteral("成交總價"), QStringLiteral("#,##0")},
                {QStringLiteral("聯  絡  電  話"), 9720, 1620, QStringLiteral("txt聯絡電話"), QStringLiteral("聯絡電話")}},
               1905, 2270, 60, 360, 450);
    for (const char* f : {"txt訂購數量", "txt成交單價", "txt成交總價"})
        Detail[f].right();
    GroupFooter1.setHeight(585);
    addCountFooter({180, 75, 1260, 360}, {1440, 75, 720, 360}, {2160, 75, 540, 360}, 495, QStringLiteral("txt筆數"));
    // The total's right edge is the 成交總價 column's.
    GroupFooter1.field(state.totalField, {7830, 75, 1800, 360})
        .size(12)
        .right()
        .wrap(false)
        .sum(QStringLiteral("成交總價"))
        .mask(QStringLiteral("#,##0"));
}

// The date bounds come from the print request and not from the rows, so the two fields have no
// column and are filled here each time the header is formatted.
void rpt成交明細表::GroupHeader1_Format()
{
    ReportListLayout::GroupHeader1_Format();
    // A bound prints as a date in words, an empty one not at all.
    const auto bound = [this](const char* name, const QString& value) {
        report::Control& c = GroupHeader1[name];
        c.setVisible(!value.isEmpty());
        c.setText(RocDateText(value, RocDateStyle::DaySpaced));
    };
    bound("txt報價日期_起", printRequest().dateFrom);
    bound("txt報價日期_末", printRequest().dateTo);
}

namespace {

ReportDescription dealDescription(const DealState& state)
{
    ReportDescription d;
    d.name = state.window;
    d.caption = state.title;
    d.dates.push_back(DayRange(QStringLiteral("txt報價日期_起"), QStringLiteral("txt報價日期_末"), QStringLiteral("報價日期:"),
                               QStringLiteral("「報價日期」日期輸入錯誤!")));
    // A default row gives a lower and an upper customer box, which fill codeFrom and codeTo, the
    // two fields DealSelection reads.
    d.codes.push_back(CodeRow{});
    return d;
}

} // namespace

// The base class is built before state_, so the description is made from the parameter. state_ is
// a reference: the object passed in must outlive the window, which a temporary would not.
frm成交明細表::frm成交明細表(const DealState& state, QWidget* parent)
    : ReportWindow(dealDescription(state), parent), state_(state)
{
}

// Uses the same request and state as selection(), so the list printed is the one that was counted.
std::unique_ptr<report::Layout> frm成交明細表::makeLayout(int)
{
    return std::make_unique<rpt成交明細表>(printRequest(), state_);
}

ORVANE_MENU_WINDOW(frm未成交明細表);
ORVANE_MENU_WINDOW(frm已成交明細表);

// ---------------------------------------------------------------- completed, not priced

Selection UnpricedSelection(const orvane::PrintRequest& r)
{
    Selection s;
    s.from = QStringLiteral(R"("進度流程表")");
    AddRange(s, QStringLiteral(R"("收件日期")"), r.dateFrom, r.dateTo);
    AddRange(s, QStringLiteral(R"("客戶代號")"), r.codeFrom, r.codeTo);
    // Null in either column fails both conditions.
    AddCondition(s, QStringLiteral(R"("完工日期" <> '')"));
    // Zero and negative totals both count as unpriced. Neither of these two conditions has a "?",
    // so the values bound by the ranges above stay in step with their placeholders.
    AddCondition(s, QStringLiteral(R"("合計" <= 0)"));
    s.order = QStringLiteral(R"("工單單號")");
    return s;
}

rpt已完工未批價明細::rpt已完工未批價明細(const orvane::PrintRequest& request)
    : ReportListLayout(QStringLiteral("rpt已完工未批價明細"), UnpricedSelection(request), {2, 9, 300, 300, 200, 500}, request)
{
    setDefaultFont(QStringLiteral("新細明體"), 11);
    GroupHeader1.setHeight(2085);
    addCompany({180, 0, 15030, 540});
    addTitle(QStringLiteral("已完工未批價明細表"), {5760, 540, 3870, 540}).border();
    GroupHeader1.label("Label9", "頁　　次：", {12870, 945, 1260, 315}).wrap(false);
    GroupHeader1.field("Field2", {14040, 945, 720, 315}).pageNumber().wrap(false);
    GroupHeader1.label("Label23", "收件日期起迄：", {180, 1260, 1620, 315}).wrap(false);
    // Passes the address of a field in the layout's own request, so printRequest() must keep
    // returning a reference to a stored object; a returned copy would have no lasting field to
    // point to.
    addCriterion(QStringLiteral("txt日期1"), {1710, 1260, 900, 315}, &printRequest().dateFrom);
    GroupHeader1.label("Label24", "～", {2610, 1260, 270, 315}).center();
    addCriterion(QStringLiteral("txt日期2"), {2880, 1260, 900, 315}, &printRequest().dateTo);
    addPrintDate({12870, 1260, 1260, 315}, {14040, 1260, 1170, 315}, QStringLiteral("txt印表日期"));
    for (const char* c : {"txt日期1", "txt日期2"})
        GroupHeader1[c].center();
    // Places the grid's controls once, at construction. Detail_Format then fills them by way of
    // FillFlowGrid, so the two calls belong together and neither is of use without the other.
    AddFlowGrid(*this);
}

// Runs for each job row and replaces the base class's handling without calling it; the cells get
// their contents from FillFlowGrid alone.
void rpt已完工未批價明細::Detail_Format()
{
    FillFlowGrid(*this);
}

namespace {

ReportDescription unpricedDescription()
{
    ReportDescription d;
    d.name = QStringLiteral("frm已完工未批價明細");
    d.caption = QStringLiteral("已完工未批價明細");
    d.dates.push_back(DayRange(QStringLiteral("txt收件日期_起"), QStringLiteral("txt收件日期_末"), QStringLiteral("收件日期:"),
                               QStringLiteral("「收件日期」日期輸入錯誤!")));
    // The default customer row offers the full list, code "0000" included, unlike the monthly
    // summary.
    d.codes.push_back(CodeRow{});
    return d;
}

} // namespace

frm已完工未批價明細::frm已完工未批價明細(QWidget* parent) : ReportWindow(unpricedDescription(), parent) {}

// The index is unused, as the window has a single layout.
std::unique_ptr<report::Layout> frm已完工未批價明細::makeLayout(int)
{
    return std::make_unique<rpt已完工未批價明細>(printRequest());
}

ORVANE_MENU_WINDOW(frm已完工未批價明細);

} // namespace mainpanel::reports
