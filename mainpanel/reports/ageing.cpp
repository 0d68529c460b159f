// The ageing window and its lists: open receivables (per customer, or per salesperson) and
// payables per billing month.
#include "mainpanel/menuwindows.h"
#include "mainpanel/reports/accounts.h"

#include "platform/db/db.h"
#include "platform/report/format.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/units.h"
#include "platform/ui/waitcursor.h"
#include "shared/core/exchange.h"
#include "shared/core/session/context.h"
#include "shared/core/values/fields.h"
#include "shared/widgets/errorbox.h"

#include <QAbstractButton>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>

namespace mainpanel::reports {

using namespace orvane;

namespace {

// The strings serve as database columns in the selection and as parts of report field names in the
// layout, so changing one changes the query and the field lookups together.
const OpenAmountsSide kReceivables{"客戶代號", "客戶簡稱", "應收金額", "已收金額", "未收金額", "收款明細表",
                                   4410, 2340, 810, 2250, 2610, 600};
const OpenAmountsSide kPayables{"廠商代號", "廠商簡稱", "應付金額", "已付金額", "未付金額", "付款明細表",
                                4230, 2430, 720, 2160, 2520, 645};

QString q(const char* column)
{
    return db::q(QString::fromUtf8(column));
}

// &H00BBGGRR colours of the lists.
const QColor kDarkGrey(0x40, 0x40, 0x40);
// QColor takes red first, the reverse of the byte order named above, so the 0x40 in third place is
// blue.
const QColor kDarkBlue(0x00, 0x00, 0x40);
const QColor kRed(0xFF, 0x00, 0x00);

} // namespace

// Carries the window's generic ranges over to the ageing names and leaves the report flags in the
// copy as they were. The salesperson range travels in the number pair because the customer and
// vendor rows already use the code pair.
AgeingRequest WithRanges(AgeingRequest options, const orvane::PrintRequest& ranges)
{
    options.monthFrom = ranges.dateFrom;
    options.monthTo = ranges.dateTo;
    options.partyFrom = ranges.codeFrom;
    options.partyTo = ranges.codeTo;
    options.salesFrom = ranges.numberFrom;
    options.salesTo = ranges.numberTo;
    return options;
}

// Builds the query for both lists. Payables read from a source made out of purchases within the
// month bounds, receivables straight from their table; the range conditions and the order are then
// shared through the side's column names.
Selection AgeingSelection(const AgeingRequest& r)
{
    const OpenAmountsSide& side = r.payables ? kPayables : kReceivables;
    Selection s;
    if (r.payables) {
        const PurchaseMonthBounds bounds =
            PurchasesBilledBetween(QStringLiteral("p"), TrimBlanks(r.monthFrom), TrimBlanks(r.monthTo));
        s.from = PayablesSource(bounds);
        // This assignment replaces the whole parameter list, so it has to stay ahead of the range
        // calls; placed after them it would drop any parameters they had added.
        s.params = bounds.params;
    } else {
        s.from = db::q(QStringLiteral("收款明細表"));
    }
    AddRange(s, q(side.code), TrimBlanks(r.partyFrom), TrimBlanks(r.partyTo));
    AddRange(s, db::q(QStringLiteral("請款年月")), TrimBlanks(r.monthFrom), TrimBlanks(r.monthTo));
    // Salesperson grouping exists for receivables alone. The layout's constructor repeats this
    // test, and the two must agree, or the rows would not arrive in the order the groups expect.
    const bool bySales = r.bySalesperson && !r.payables;
    if (bySales)
        AddRange(s, db::q(QStringLiteral("業務代號")), TrimBlanks(r.salesFrom), TrimBlanks(r.salesTo));
    // The stored open column decides here, not the difference worked out while printing. A line
    // with 0 or -50 open is left out, one with 1 stays.
    if (r.openOnly)
        AddCondition(s, q(side.open) + QStringLiteral(" > 0"));
    const QString month = db::q(QStringLiteral("請款年月")), code = q(side.code);
    // The salesperson leads so that each one's rows stay together for the page group. Open lists
    // then run by month and the full lists by party: A and B with two months each come as A, B, A,
    // B in the first and A, A, B, B in the second.
    s.order = (bySales ? db::q(QStringLiteral("業務代號")) + QStringLiteral(", ") : QString())
              + (r.openOnly ? month + QStringLiteral(", ") + code : code + QStringLiteral(", ") + month);
    return s;
}

// ---------------------------------------------------------------- the lists

OpenAmountsLayout::OpenAmountsLayout(const QString& name, const AgeingRequest& request, const OpenAmountsSide& side)
    : ReportListLayout(name, AgeingSelection(request), {1, 1, 400, 400, 400, 1000}), side_(side),
      bySalesperson_(request.bySalesperson && !request.payables), request_(request)
{
    const QString code = QString::fromUtf8(side.code);
    GroupHeader1.setHeight(2280);
    GroupHeader1.setWrap(false);
    if (bySalesperson_) {
        // The group is the salesperson's code: two salespeople of one name stay apart.
        group(1).key(QStringLiteral("業務代號"));
        // Each salesperson's total closes the page, so the next one begins on a new sheet.
        GroupFooter1.setNewPage(report::NewPage::After);
    }
    addCompany({180, 0, 10800, 540});
    addTitle(QString::fromUtf8(side.title), {side.titleX, 540, side.titleW, 540}).border(1);
    addPageNumber({8640, 1080, 1260, 360}, {9900, 1080, 1080, 360}, QStringLiteral("txt頁次"), QStringLiteral("頁　　次："));
    // The salesperson label and name end at 1440 + 1710 = 3150. Moving the month range by 3780
    // starts its label at 3960, clear of the name on the same line.
    const int shift = bySalesperson_ ? 3780 : 0;
    if (bySalesperson_) {
        GroupHeader1.label("Label20", "業務人員：", {180, 1425, 1260, 360}).center();
        GroupHeader1.field("txt業務人員", "業務人員", {1440, 1425, 1710, 360});
    }
    GroupHeader1.label("Label10", "請款年月：", {180 + shift, 1425, 1260, 360}).center();
    GroupHeader1.field("txt請款年月_起", {1440 + shift, 1425, side.monthW, 360}).center().mask(QStringLiteral("###/##"));
    GroupHeader1.label("Label18", "～", {side.tildeX + shift, 1425, 360, 360}).center();
    GroupHeader1.field("txt請款年月_末", {side.toX + shift, 1425, side.monthW, 360}).center().mask(QStringLiteral("###/##"));
    addPrintDate({8640, 1425, 1260, 360}, {9900, 1425, 1080, 360}, QStringLiteral("txt印表日期"));
    GroupHeader1.line(QStringLiteral("Line7"), {180, 1815}, {10980, 1815}, 3);

    // The side is recognised by its code column, so this literal must stay equal to the one in
    // kPayables.
    const bool pay = code == u"廠商代號";
    struct Column {
        const char* heading;
        int x, width;
    };
    // The two empty headings are filled in the loop, since their wording depends on the side and
    // the name is printed with spaced characters unlike its column name.
    const Column headings[] = {{"請款年月", 180, 1080},
                               {"", 1350, 1260},
                               {"", 2700, 1350},
                               {"聯  絡  電  話", 4140, 1890},
                               {side.billed, 6120, 1170},
                               {side.settled, 7380, 1170},
                               {"折   讓", 8640, 1080},
                               {side.open, 9810, 1170}};
    int n = 0;
    for (const Column& c : headings) {
        QString text = QString::fromUtf8(c.heading);
        // Here n is still the zero-based index, so 1 and 2 mean the second and third columns. The
        // label call below raises it, which makes the names run from 1 to 8 and gives the line the
        // same number as its label.
        if (n == 1)
            text = pay ? QStringLiteral("廠商代號") : QStringLiteral("客戶代號");
        if (n == 2)
            text = pay ? QStringLiteral("廠 商 簡 稱") : QStringLiteral("客 戶 簡 稱");
        GroupHeader1.label(QStringLiteral("lbl欄%1").arg(++n), text, {c.x, 1905, c.width, 360}).center();
        GroupHeader1.line(QStringLiteral("lin欄%1").arg(n), {c.x, 2265}, {c.x + c.width, 2265});
    }

    // The inner group has an empty header; it is there for its footer, which rules a line whenever
    // the party code changes.
    group(2).key(code);
    GroupHeader2.setHeight(0);
    Detail.setHeight(450);
    Detail.setWrap(false);
    Detail.field("txt請款年月", "請款年月", {180, 60, 1080, 360}).center().mask(QStringLiteral("###/##")).color(kDarkGrey);
    // The field name is a prefix plus the column name. Detail_Format builds the same string to
    // find the field again, so both places must change together.
    Detail.field(QStringLiteral("txt") + code, {1350, 60, 1260, 360}).bind(code).color(kDarkBlue).fitWidth(1260);
    Detail.field(QStringLiteral("txt") + QString::fromUtf8(side.name), {2700, 60, 1350, 360})
        .bind(QString::fromUtf8(side.name))
        .color(kDarkGrey)
        .fitWidth(1350);
    Detail.field("txt電話1", "電話1", {4140, 60, 1890, 360}).fitWidth(1890);
    Detail.field(QStringLiteral("txt") + QString::fromUtf8(side.billed), {6120, 60, 1170, 360})
        .bind(QString::fromUtf8(side.billed))
        .right()
        .mask(QStringLiteral("#,##0"))
        .fitWidth(1170);
    // The amount columns fill the row beside the telephone: an amount wider than its column
    // (ten digits) narrows to it; a shop's ordinary amounts print at full width.
    Detail.field(QStringLiteral("fld") + QString::fromUtf8(side.settled), {7380, 60, 1170, 360}).right().mask(QStringLiteral("#,##0")).fitWidth(1170);
    Detail.field("txt折讓", {8640, 60, 1080, 360}).right().mask(QStringLiteral("#,##0")).fitWidth(1080);
    // Like the settled and allowance fields, this one is bound to no column: Detail_Format works
    // out its value for each line.
    Detail.field(QStringLiteral("txt") + QString::fromUtf8(side.open), {9810, 60, 1170, 360})
        .right()
        .mask(QStringLiteral("#,##0"))
        .color(kRed)
        .fitWidth(1170);
    GroupFooter2.setHeight(15);
    GroupFooter2.line(QStringLiteral("Line2"), {180, 0}, {10980, 0});

    GroupFooter1.setHeight(side.footerHeight);
    GroupFooter1.setWrap(false);
    GroupFooter1.label("Label15", "合　　計：", {180, 75, 1260, 375}).center();
    // The billed total is summed by the report over group 1. The other three totals come from the
    // running sums kept in Detail_Format, because their printed amounts are computed and not read
    // from a column.
    GroupFooter1.field(QStringLiteral("txt%1合計").arg(QString::fromUtf8(side.billed)), {6120, 75, 1170, 375})
        .sum(QString::fromUtf8(side.billed), report::Scope::Group, 1)
        .size(14)
        .right()
        .mask(QStringLiteral("#,##0"))
        .fitWidth(1170);
    GroupFooter1.field(QStringLiteral("txt%1合計").arg(QString::fromUtf8(side.settled)), {7380, 75, 1170, 375}).size(14).right().fitWidth(1170);
    GroupFooter1.field("txt折讓合計", {8640, 75, 1080, 375}).size(14).right().fitWidth(1080);
    GroupFooter1.field(QStringLiteral("txt%1合計").arg(QString::fromUtf8(side.open)), {9810, 75, 1170, 375})
        .size(14)
        .right()
        .color(kRed)
        .fitWidth(1170);
    GroupFooter1.line(QStringLiteral("Line5"), {180, 540}, {10980, 540}, 3);
}

// Clears everything one run leaves behind, so that printing the same layout again does not add to
// the earlier totals or continue the last party's run of lines.
void OpenAmountsLayout::ActiveReport_ReportStart()
{
    ReportListLayout::ActiveReport_ReportStart();
    TotalSettled = TotalOpen = TotalAllowance = 0;
    pages_.reset();
    runKey_.reset();
    runLines_ = 0;
    started_ = false;
}

// Puts the requested months in the heading and, for salesperson lists, restarts the running state
// when the code changes. Without salespeople it returns early, so the totals run on from
// ReportStart through the whole list.
void OpenAmountsLayout::GroupHeader1_Format()
{
    ReportListLayout::GroupHeader1_Format();
    GroupHeader1["txt請款年月_起"].setValue(request_.monthFrom);
    GroupHeader1["txt請款年月_末"].setValue(request_.monthTo);
    if (!bySalesperson_)
        return;
    const QString key = TrimBlanks(text(QStringLiteral("業務代號")));
    // A header formatted again for the same salesperson must keep the totals gathered so far,
    // hence the comparison. ReportStart leaves salesperson_ alone, so started_ is what makes the
    // first header of a new run count as a change, even when its code is blank or equals the last
    // one seen.
    if (!started_ || key != salesperson_) {
        // A new salesperson: page numbers, totals and runs start afresh.
        started_ = true;
        salesperson_ = key;
        TotalSettled = TotalOpen = TotalAllowance = 0;
        runKey_.reset();
        runLines_ = 0;
    }
    // Pages are counted under the salesperson's code, and that number takes the place of the
    // field's text in these lists only.
    GroupHeader1["txt頁次"].setText(QString::number(pages_.next(key)));
}

// Works out the printed amounts of a line and adds them to the totals. The stored settled amount
// includes the allowance, so the two are shown apart: 1000 billed, 300 settled and 50 allowance
// print as 250 settled, 50 allowance and 700 open, which add up to 1000 again.
void OpenAmountsLayout::Detail_Format()
{
    const QString code = TrimBlanks(text(QString::fromUtf8(side_.code)));
    // An unset runKey_ means no line has been seen yet, which differs from a blank code, so the
    // first line starts a run even without a code.
    if (!runKey_ || code != *runKey_) {
        runKey_ = code;
        runLines_ = 1;
    } else {
        ++runLines_;
    }
    // Code, name and telephone show only on the first line of a run. In an open list ordered by
    // month a party usually comes back after others, and each return counts as a new run and shows
    // them again.
    const bool first = runLines_ == 1;
    for (const QString& f : {QStringLiteral("txt") + QString::fromUtf8(side_.code), QStringLiteral("txt") + QString::fromUtf8(side_.name),
                             QStringLiteral("txt電話1")})
        Detail[f].setVisible(first);

    const Money billed = MoneyOfText(text(QString::fromUtf8(side_.billed)));
    const Money settled = MoneyOfText(text(QString::fromUtf8(side_.settled)));
    const Money allow = allowance();
    Detail[QStringLiteral("fld") + QString::fromUtf8(side_.settled)].setValue(MoneyToDouble(settled - allow));
    Detail[QStringLiteral("txt") + QString::fromUtf8(side_.open)].setValue(MoneyToDouble(billed - settled));
    // A zero allowance leaves the column blank instead of printing 0.
    if (allow == 0)
        Detail["txt折讓"].setText(QString());
    else
        Detail["txt折讓"].setValue(MoneyToDouble(allow));
    // The totals take exactly the amounts printed above, so settled, allowance and open in the
    // footer add up to the billed sum.
    TotalSettled += settled - allow;
    TotalOpen += billed - settled;
    TotalAllowance += allow;
}

void OpenAmountsLayout::GroupFooter1_Format()
{
    const QString mask = QStringLiteral("###,###,##0");
    GroupFooter1[QStringLiteral("txt%1合計").arg(QString::fromUtf8(side_.settled))].setText(report::formatMask(MoneyToDouble(TotalSettled), mask));
    GroupFooter1[QStringLiteral("txt%1合計").arg(QString::fromUtf8(side_.open))].setText(report::formatMask(MoneyToDouble(TotalOpen), mask));
    GroupFooter1["txt折讓合計"].setText(report::formatMask(MoneyToDouble(TotalAllowance), mask));
}

rpt收款明細表::rpt收款明細表(const AgeingRequest& request)
    : OpenAmountsLayout(request.bySalesperson ? QStringLiteral("rpt收款明細表_依業務") : QStringLiteral("rpt收款明細表"),
                        [&] {
                            AgeingRequest r = request;
                            // The base class builds its query from this flag, so it is forced to
                            // match the receivables side passed next to it, whatever the caller
                            // set.
                            r.payables = false;
                            return r;
                        }(),
                        kReceivables)
{
}

Money rpt收款明細表::allowance() const
{
    return MoneyOfText(text(QStringLiteral("折讓")));
}

rpt付款明細表::rpt付款明細表(const AgeingRequest& request)
    : OpenAmountsLayout(QStringLiteral("rpt付款明細表"),
                        [&] {
                            AgeingRequest r = request;
                            r.payables = true;
                            r.bySalesperson = false;
                            return r;
                        }(),
                        kPayables)
{
}

// Fills the map that allowance() looks into for each line, keyed by vendor code and billing month.
void rpt付款明細表::ActiveReport_Initialize()
{
    OpenAmountsLayout::ActiveReport_Initialize();
    // The allowances of the run's vendors and months in one read, in place of one read per
    // line.
    Allowances.clear();
    ui::WaitCursor wait;
    try {
        const Selection s = PaymentAllowancesSelection(request_);
        db::Connection conn = db::Connection::open(ctx.ConnectionString);
        for (const db::Row& r : conn.query(s.rowsSql(), s.params)) {
            // The line break keeps the two parts apart: without it, code A1 with month 12 and code
            // A11 with month 2 would give one key.
            const QString key = TrimBlanks(r.text(0)) + QChar(u'\n') + TrimBlanks(r.text(1));
            // If a vendor and month come twice, the first row read stands.
            if (!Allowances.contains(key))
                Allowances.insert(key, MoneyOfText(r.text(2)));
        }
    } catch (const db::Error& e) {
        // The normal cursor comes back before the message box opens. Clearing the map drops a
        // half-read set, so after a failure allowance() gives 0 for every line and not for some of
        // them.
        wait.restore();
        Allowances.clear();
        orvane::showError(e, ui::Critical, QStringLiteral("取得印刷廠錯誤"));
    }
}

Money rpt付款明細表::allowance() const
{
    // The key must be trimmed and joined just as in ActiveReport_Initialize. A vendor and month
    // without an entry have an allowance of 0.
    return Allowances.value(TrimBlanks(text(QStringLiteral("廠商代號"))) + QChar(u'\n') + TrimBlanks(text(QStringLiteral("請款年月"))), 0);
}

// ---------------------------------------------------------------- the window

namespace {

ReportDescription ageingDescription()
{
    ReportDescription d;
    d.name = QStringLiteral("frm帳齡分析");
    d.caption = QStringLiteral("帳齡分析");
    DateRow months;
    months.from = QStringLiteral("txt日期_起");
    months.to = QStringLiteral("txt日期_末");
    months.caption = QStringLiteral("請款年月:");
    months.kind = DateKind::Month;
    months.padAtPrint = false; // the months go to the run as they stand
    months.check = DateCheck::None;
    months.defaults = DateDefault::CurrentMonth;
    d.dates.push_back(months);

    CodeRow customers;
    customers.list = CodeList::CustomerNames;
    customers.caption = QStringLiteral("客       戶:");
    customers.upperCase = false;
    customers.alwaysClearUnchosen = true;
    customers.resolveAtRun = false;
    // Vendors and, further down, salespeople start as copies of the customer row, so a setting
    // changed above this line reaches all three unless it is overridden.
    CodeRow vendors = customers;
    vendors.list = CodeList::Vendors;
    vendors.box = QStringLiteral("txt廠商代號");
    vendors.label = QStringLiteral("lbl廠商簡稱");
    vendors.caption = QStringLiteral("廠　　商:");
    CodeRow sales = customers;
    sales.list = CodeList::Employees;
    sales.box = QStringLiteral("txt員工代號");
    sales.label = QStringLiteral("lbl員工姓名");
    sales.caption = QStringLiteral("業務人員:");
    sales.defaultsFirstLast = false;
    sales.listRequired = false;
    sales.upperCase = true;
    // Customers and vendors share the request's code range; pointing this row at the number range
    // keeps the salespeople from overwriting it.
    sales.requestFrom = &orvane::PrintRequest::numberFrom;
    sales.requestTo = &orvane::PrintRequest::numberTo;
    // The window's constructor finds these rows by caption numbers 2, 4 and 6, so their order here
    // must hold.
    d.codes = {customers, vendors, sales};

    OptionGroup report;
    report.name = QStringLiteral("sopt選擇報表");
    // Positions carry meaning: 0 is receivables and 1 payables, and in the status group below 0 is
    // open only. request() and chooseReport() test these indexes.
    report.options = {QStringLiteral("收款明細表"), QStringLiteral("付款明細表")};
    report.panel = QStringLiteral("SSPanel2");
    report.heading = QStringLiteral("選擇報表");
    OptionGroup status;
    status.name = QStringLiteral("sopt條件選擇");
    status.caption = QStringLiteral("收款狀態:");
    status.options = {QStringLiteral("未收款"), QStringLiteral("全部")};
    d.options = {report, status};
    return d;
}

// Moves the widgets into a panel of that name over the area they cover.
QFrame* panelOver(QWidget* parent, const QString& name, const std::vector<QWidget*>& widgets)
{
    QRect area;
    for (QWidget* w : widgets)
        area = area.united(w->geometry());
    auto* panel = new QFrame(parent);
    panel->setObjectName(name);
    panel->setGeometry(area);
    for (QWidget* w : widgets) {
        // Child positions count from the parent's corner, so the panel's offset is taken off: a
        // box at (120, 80) in a panel at (100, 60) moves to (20, 20) and stays put on screen.
        const QRect g = w->geometry().translated(-area.topLeft());
        w->setParent(panel);
        w->setGeometry(g);
    }
    return panel;
}

} // namespace

frm帳齡分析::frm帳齡分析(QWidget* parent) : ReportWindow(ageingDescription(), parent)
{
    // Collects one range row: caption, box and name label of the lower end, then the same for the
    // upper end, whose caption has the next number.
    auto row = [this](const QString& box, const QString& label, int caption) {
        return std::vector<QWidget*>{findChild<QLabel*>(QStringLiteral("Label1(%1)").arg(caption)),
                                     ReportWindow::box(box + QStringLiteral("(0)")),
                                     nameLabel(label + QStringLiteral("(0)")),
                                     findChild<QLabel*>(QStringLiteral("Label1(%1)").arg(caption + 1)),
                                     ReportWindow::box(box + QStringLiteral("(1)")),
                                     nameLabel(label + QStringLiteral("(1)"))};
    };
    // The customer caption's seven blanks are set closer so that it fits the caption column.
    QLabel* caption = findChild<QLabel*>(QStringLiteral("Label1(2)"));
    QFont narrow = caption->font();
    narrow.setLetterSpacing(QFont::PercentageSpacing, 70);
    caption->setFont(narrow);
    QFrame* open = panelOver(Frame1, QStringLiteral("pic未收"), row(QStringLiteral("txt客戶代號"), QStringLiteral("lbl客戶簡稱"), 2));
    QFrame* payables = panelOver(Frame1, QStringLiteral("pic未付"), row(QStringLiteral("txt廠商代號"), QStringLiteral("lbl廠商簡稱"), 4));
    QFrame* sales = panelOver(Frame1, QStringLiteral("pic業務"), row(QStringLiteral("txt員工代號"), QStringLiteral("lbl員工姓名"), 6));
    // The vendors take the customers' place; the salesperson row moves up into the vendors'.
    const QRect vendorsPlace = payables->geometry();
    payables->move(open->pos());
    sales->move(vendorsPlace.topLeft());
    for (int i = 0; i < 2; ++i)
        QObject::connect(option(QStringLiteral("sopt選擇報表(%1)").arg(i)), &QAbstractButton::clicked, this,
                         [this, i] { chooseReport(i); });
    // No click has happened yet, so the panels and captions are brought into line with receivables
    // by hand.
    chooseReport(0);
}

void frm帳齡分析::chooseReport(int index)
{
    const bool pay = index == 1;
    findChild<QFrame*>(QStringLiteral("pic未收"))->setVisible(!pay);
    findChild<QFrame*>(QStringLiteral("pic業務"))->setVisible(!pay);
    findChild<QFrame*>(QStringLiteral("pic未付"))->setVisible(pay);
    findChild<QLabel*>(QStringLiteral("sopt條件選擇_caption"))->setText(pay ? QStringLiteral("付款狀態:") : QStringLiteral("收款狀態:"));
    option(QStringLiteral("sopt條件選擇(0)"))->setText(pay ? QStringLiteral("未付款") : QStringLiteral("未收款"));
}

AgeingRequest frm帳齡分析::request() const
{
    AgeingRequest r;
    r.payables = chosen(QStringLiteral("sopt選擇報表")) == 1;
    r.openOnly = chosen(QStringLiteral("sopt條件選擇")) == 0;
    // Either salesperson box being filled turns the grouping on. The payables test is needed
    // because chooseReport only hides that row, and text typed earlier stays in it.
    r.bySalesperson = !r.payables && (!TrimBlanks(box(QStringLiteral("txt員工代號(0)"))->text()).isEmpty()
                                      || !TrimBlanks(box(QStringLiteral("txt員工代號(1)"))->text()).isEmpty());
    // The ranges as the run read them from the boxes.
    return WithRanges(r, printRequest());
}

void frm帳齡分析::setRequest()
{
    // Both code rows filled the code range; the chosen report's row holds.
    const QString boxName = request().payables ? QStringLiteral("txt廠商代號") : QStringLiteral("txt客戶代號");
    orvane::PrintRequest& p = editRequest();
    p.codeFrom = TrimBlanks(box(boxName + QStringLiteral("(0)"))->text());
    p.codeTo = TrimBlanks(box(boxName + QStringLiteral("(1)"))->text());
    // An empty upper end becomes a high code, leaving the range open upwards; an empty lower end
    // stays empty.
    if (p.codeTo.isEmpty())
        p.codeTo = QStringLiteral("zzzzzzzzzz");
}

std::unique_ptr<report::Layout> frm帳齡分析::makeLayout(int)
{
    const AgeingRequest r = request();
    if (r.payables)
        return std::make_unique<rpt付款明細表>(r);
    return std::make_unique<rpt收款明細表>(r);
}

ORVANE_MENU_WINDOW(frm帳齡分析);

} // namespace mainpanel::reports
