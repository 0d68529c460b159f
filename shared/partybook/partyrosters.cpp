/*
 * Lays out the printed rosters of customers and vendors: a one-line-per-party list for each, a
 * customer list grouped by sales person, and a detailed roster with a block per party. The short
 * lists share one geometry and leave the rest to RosterLayout; the grouped one replaces the query
 * and keeps its own page and row counts through the format events. DetailedRoster builds its block
 * from the roster items in PartyColumns, loads its rows on initialising, and fills in the company,
 * print date and worded date while formatting. A PrintRequest sets the codes to print.
 */
#include "partyrosters.h"

#include "platform/report/table.h"
#include "shared/core/session/context.h"
#include "shared/core/exchange.h"
#include "shared/core/values/rocdate.h"
#include "shared/core/records/printrange.h"
#include <algorithm>

namespace orvane {

namespace {

using db::q;

const QString kAddressHeading = QStringLiteral("通　　　訊　　　地　　　址");

// The code-range rule of every roster: one code as found, a range or every row in code order.
RowQuery rangeQuery(const PrintRequest& request, const QString& table, const QString& key)
{
    // The condition holds placeholders and its values travel beside it in params, so the two must
    // be passed on together. A single code needs no order.
    const KeyCondition c = PrintKeyCondition(key, request);
    QString sql = QStringLiteral("select * from %1 where %2").arg(q(table), c.where);
    if (!request.isSingle())
        sql += QStringLiteral(" order by ") + q(key);
    return {sql, c.params};
}

} // namespace

// Heights and tops depend on one another. In the header the info line ends at 1440 + 270 = 1710,
// where its rule lies, and the headings end at 1800 + 270 = 2070, on theirs, 15 above the band's
// end at 2085. A detail text ends at 60 + 270 = 330, with its rule at 360 in a band of 375. Change
// one number and its neighbours must follow.
RosterGeometry ShortRosterGeometry()
{
    RosterGeometry g;
    g.headerHeight = 2085;
    g.detailHeight = 375;
    g.footerHeight = 435;
    g.infoTop = 1440;
    g.infoHeight = 270;
    g.titleRule = 1710;
    g.headingTop = 1800;
    g.headingHeight = 270;
    g.headingRule = 2070;
    g.detailTop = 60;
    g.detailFieldHeight = 270;
    g.detailRule = 360;
    g.footerRule = 360;
    g.marginTop = 500;
    g.marginBottom = 500;
    g.marginLeft = 200;
    g.marginRight = 100;
    g.infoLabelWidth = 1080;
    g.pageFieldWidth = 720;
    g.fontSize = 10;
    g.headingsWrap = false;
    g.orientation = report::Orientation::Landscape;
    g.paperSize = report::paper::Letter;
    return g;
}

// Takes a stored date of seven digits, year 3, month 2, day 2: 1130105 becomes 113 年 1 月 5 日, the
// leading zeros lost with the conversion to numbers. A shorter text or one with a part that is not
// a number gives an empty string, so the roster prints nothing there. The month and day are not
// checked against the calendar.
QString RocDateWords(const QString& stored)
{
    const QString d = TrimBlanks(stored);
    if (d.size() < 7)
        return QString();
    bool a = false, b = false, c = false;
    const int y = d.left(3).toInt(&a), m = d.mid(3, 2).toInt(&b), day = d.mid(5, 2).toInt(&c);
    if (!a || !b || !c)
        return QString();
    return QStringLiteral("%1 年 %2 月 %3 日").arg(y).arg(m).arg(day);
}

// ---------------------------------------------------------------- short rosters

namespace {

// Used by the plain customer list and the one by sales person, so a change shows in both. The
// numbers are left edge and width in twips: the address ends at 9990 + 4860 = 14850, within the
// 15840 of Letter paper laid sideways.
std::vector<RosterColumn> customerColumns()
{
    return {
        {QStringLiteral("客戶代號"), QStringLiteral("客戶代號"), 180, 990},
        {QStringLiteral("客戶全銜"), QStringLiteral("客　戶　名　稱"), 1170, 3780},
        {QStringLiteral("電話1"), QStringLiteral("聯  絡  電  話"), 5040, 1440},
        {QStringLiteral("傳真號碼"), QStringLiteral("傳  真  號  碼"), 6570, 1440},
        {QStringLiteral("統一編號"), QStringLiteral("統一編號"), 8100, 900},
        {QStringLiteral("聯絡人"), QStringLiteral("聯絡人"), 9120, 795},
        {QStringLiteral("通訊地址"), kAddressHeading, 9990, 4860},
    };
}

} // namespace

rpt客戶名冊資料表2::rpt客戶名冊資料表2(const PrintRequest& request)
    : RosterLayout(request, QStringLiteral("rpt客戶名冊資料表2"), QStringLiteral("客戶資料"), QStringLiteral("客戶代號"),
                   QStringLiteral("客戶名冊資料表"), customerColumns(), ShortRosterGeometry())
{
}

rpt廠商名冊資料表2::rpt廠商名冊資料表2(const PrintRequest& request)
    : RosterLayout(request, QStringLiteral("rpt廠商名冊資料表2"), QStringLiteral("廠商資料"), QStringLiteral("廠商代號"),
                   QStringLiteral("廠商名冊資料表"),
                   {
                       {QStringLiteral("廠商代號"), QStringLiteral("廠商代號"), 180, 990},
                       {QStringLiteral("廠商全銜"), QStringLiteral("廠　商　名　稱"), 1170, 3600},
                       {QStringLiteral("電話1"), QStringLiteral("聯  絡  電  話"), 4860, 1440},
                       {QStringLiteral("傳真號碼"), QStringLiteral("傳  真  號  碼"), 6390, 1440},
                       {QStringLiteral("聯絡人"), QStringLiteral("聯絡人"), 7920, 825},
                       {QStringLiteral("營業性質"), QStringLiteral("營業性質"), 8820, 1080},
                       {QStringLiteral("通訊地址"), kAddressHeading, 9990, 4860},
                   },
                   ShortRosterGeometry())
{
}

// ---------------------------------------------------------------- by sales person

rpt客戶名冊資料表_業務::rpt客戶名冊資料表_業務(const PrintRequest& request, const QString& salesPerson)
    : RosterLayout(request, QStringLiteral("rpt客戶名冊資料表_業務"), QStringLiteral("客戶資料"), QStringLiteral("客戶代號"),
                   QStringLiteral("客戶名冊資料表"), customerColumns(),
                   [] {
                       // The geometry must be ready before the base is constructed, so the two
                       // changed values are set in a function called on the spot.
                       RosterGeometry g = ShortRosterGeometry();
                       g.footerHeight = 405;
                       g.headingTop = 1780;
                       return g;
                   }())
    , txt業務人員(GroupHeader1.field(QStringLiteral("txt業務人員"), {1260, 1350, 3870, 360}))
    , salesPerson_(salesPerson)
{
    // Rows are grouped by sales person code. The header comes again on a group's further pages,
    // which is what lets GroupHeader1_Format count them, and the page break after the footer
    // starts the next person on a fresh sheet.
    group(1).key(QStringLiteral("業務代號")).repeatHeader();
    GroupFooter1.setNewPage(report::NewPage::After);
    GroupHeader1.label(QStringLiteral("lbl業務人員"), QStringLiteral("業務人員："), {180, 1395, 1080, 270});
    txt業務人員.font(QStringLiteral("新細明體"), 12);
    // The sales person's caption takes the left of the info line: date and page go right.
    GroupHeader1[QStringLiteral("lbl頁次")].at({12780, 1130, 1080, 270});
    txt頁次.at({13860, 1125, 720, 270});
    GroupHeader1[QStringLiteral("lbl印表日期")].at({12780, 1400, 1080, 270});
    txt印表日期.at({13860, 1400, 990, 270});
}

// The text matches the start of the sales person's code or any part of the name: for A1 the
// patterns are A1% and %A1%. The brackets keep the code range in force for both halves of the or.
// Rows must come ordered by 業務代號 first, since a group is a run of neighbouring rows; scattered
// rows would print the same person several times.
RowQuery rpt客戶名冊資料表_業務::rowQuery() const
{
    const KeyCondition c = PrintKeyCondition(QStringLiteral("客戶代號"), request());
    RowQuery r;
    r.sql = QStringLiteral("select * from %1 where %2 and (%3 like ? escape '\\' or %4 like ? escape '\\') order by %3, %5")
                .arg(q(QStringLiteral("客戶資料")), c.where, q(QStringLiteral("業務代號")), q(QStringLiteral("業務人員")),
                     q(QStringLiteral("客戶代號")));
    // The range's values go first because its ? marks stand first in the statement.
    r.params = c.params;
    // Wildcards typed by the user are made literal here, which the escape clause in the statement
    // goes with. An empty sales person gives bare % patterns, letting through rows where the code
    // or name is not null.
    const QString text = db::likeLiteral(TrimBlanks(salesPerson_));
    r.params.push_back(text + QStringLiteral("%"));
    r.params.push_back(QStringLiteral("%") + text + QStringLiteral("%"));
    return r;
}

void rpt客戶名冊資料表_業務::ActiveReport_ReportStart()
{
    // The counters start afresh with a run, so a second run of the same report object does not
    // carry on from the first.
    RosterLayout::ActiveReport_ReportStart();
    started_ = false;
    current_.clear();
    頁數 = 0;
    組筆數 = 0;
}

void rpt客戶名冊資料表_業務::GroupHeader1_Format()
{
    const QString code = TrimBlanks(text(QStringLiteral("業務代號")));
    // A new code starts at page 1, the same code again means a further page: two pages for A and
    // one for B print 1, 2, 1. started_ covers a first group with a blank code, which would
    // otherwise equal the cleared current_ and pass for a continuation.
    if (!started_ || code != current_) {
        started_ = true;
        current_ = code;
        頁數 = 1;
    } else {
        ++頁數;
    }
    txt業務人員.setText(code + QStringLiteral("　") + TrimBlanks(text(QStringLiteral("業務人員"))));
    txt公司名稱.setText(company().name);
    txt印表日期.setText(TodayRocSlashed());
    txt頁次.setValue(int(頁數));
}

void rpt客戶名冊資料表_業務::Detail_Format()
{
    ++組筆數;
}

void rpt客戶名冊資料表_業務::GroupFooter1_Format()
{
    txt筆數.setValue(組筆數);
    // Cleared after printing, so the next person's count begins at 0.
    組筆數 = 0;
}

// ---------------------------------------------------------------- detailed roster

DetailedRoster::DetailedRoster(const PrintRequest& request, const PartyNames& n)
    : Layout(n.noun == QStringLiteral("客戶") ? QStringLiteral("rpt客戶名冊資料表") : QStringLiteral("rpt廠商名冊資料表"))
    , txt公司名稱(PageHeader.field(QStringLiteral("txt公司名稱"), {360, 0, 10710, 540}))
    , txt印表日期(PageHeader.field(QStringLiteral("txt印表日期"), {1620, 1350, 1350, 360}))
    , txt建檔日期(Detail.field(QStringLiteral("txt建檔日期"), {9270, 90, 1800, 360}))
    , request_(request)
    , names_(n)
{
    // The captions, report name and rule ends go by the noun, while the items go by kind; a
    // PartyNames must have the two agree.
    const bool customer = n.noun == QStringLiteral("客戶");
    setTitle(TitleWithCodes(n.noun + QStringLiteral("名冊資料表"), request));
    setDefaultFont(QStringLiteral("新細明體"), 12);
    PageHeader.setHeight(1710);
    txt公司名稱.font(QStringLiteral("標楷體"), 20).center();
    PageHeader.label(QStringLiteral("lbl標題"), n.noun + QStringLiteral("名冊資料表"), {4185, 540, 3060, 540})
        .font(QStringLiteral("標楷體"), 18)
        .center()
        .border(1, report::AllSides);
    PageHeader.label(QStringLiteral("lbl印表日期"), QStringLiteral("印表日期："), {360, 1350, 1260, 360});
    PageHeader.label(QStringLiteral("lbl頁次"), QStringLiteral("頁　　次："), {8010, 1350, 1260, 360});
    PageHeader.field(QStringLiteral("txt頁次"), {9270, 1350, 720, 360}).pageNumber();

    // The block closes 90 twips under its lowest item with a rule, the band 45 under that: a
    // column given a roster item further down lengthens the block.
    const int itemHeight = 360;
    // Example: a lowest item at top 3000 ends at 3360, so the rule lies at 3450 and the band is
    // 3495 high.
    int lowest = 0;
    for (const PartyColumn& c : PartyColumns(n.kind))
        if (c.roster)
            lowest = std::max(lowest, c.roster->top + itemHeight);
    const int ruleTop = lowest + 90;
    Detail.setHeight(ruleTop + 45);
    const int ruleRight = customer ? 11070 : 10980;
    const int ruleLeft = customer ? 180 : 90;
    Detail.line(QStringLiteral("line上"), {ruleLeft, 0}, {ruleRight, 0}, 1);
    Detail.line(QStringLiteral("line下"), {ruleLeft, ruleTop}, {ruleRight, ruleTop}, 1);
    for (const PartyColumn& c : PartyColumns(n.kind)) {
        if (!c.roster)
            continue;
        const PartyRosterItem& i = *c.roster;
        // For 建檔日期 the list places just this label. Its value box is made in the constructor's
        // initialiser at a fixed 9270, 90, and has to be moved there.
        Detail.label(QStringLiteral("lbl") + c.name, i.caption, {i.labelLeft, i.top, i.labelWidth, itemHeight}).wrap(false);
        // The date is printed in words (Detail_Format). A text longer than its box wraps and
        // pushes the lines below it down; the tax rate, a number, is narrowed to its box.
        if (c.name == u"建檔日期")
            continue;
        report::Control& f = Detail.field(QStringLiteral("txt") + c.name, {i.valueLeft, i.top, i.valueWidth, itemHeight}).bind(c.name);
        if (c.name == u"發票稅率")
            f.wrap(false).fitWidth(i.valueWidth).right(); // against the "%" behind its box
        else
            f.canGrow().shrinkToFit(); // a phone or tax number has nowhere to wrap
    }
    // Placed by hand, like the window's sign: if the tax rate's roster item moves, this must move
    // with it.
    Detail.label(QStringLiteral("lbl百分比"), QStringLiteral("%"), {9630, 810, 360, 360});
    txt建檔日期.wrap(false).fitWidth(1800);
}

RowQuery DetailedRoster::rowQuery() const
{
    return rangeQuery(request_, names_.table, names_.keyColumn);
}

void DetailedRoster::ActiveReport_Initialize()
{
    // Here q is the query and hides db::q. The rows are put into a report table at once, as the
    // connection lasts no longer than this call.
    const RowQuery q = rowQuery();
    const db::Connection conn = db::Connection::open(ctx.ConnectionString);
    setRecords(report::Table::fromRows(conn.query(q.sql, q.params)));
}

void DetailedRoster::ActiveReport_ReportStart()
{
    page().orientation = report::Orientation::Portrait;
    page().paperSize = report::paper::Letter;
    page().setMargins(200, 500, 100, 300);
}

void DetailedRoster::PageHeader_Format()
{
    txt公司名稱.setText(company().name);
    txt印表日期.setText(TodayRocSlashed());
}

void DetailedRoster::Detail_Format()
{
    // Set anew for each party from the current row; a date that cannot be read clears the box, so
    // the previous party's date does not remain.
    txt建檔日期.setText(RocDateWords(text(QStringLiteral("建檔日期"))));
}

} // namespace orvane
