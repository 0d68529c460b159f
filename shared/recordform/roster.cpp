/*
 * Lays out and fills a printed roster from a table name, a key column and a list of columns. The
 * constructor builds the controls once from the geometry; the overridden report events then supply
 * rows and values. Initialising runs rowQuery(), a virtual call, so a subclass's own query is what
 * gets printed. Starting a run sets the page and clears the two counters, which the heading and
 * detail events raise and the heading and footer show.
 */
#include "roster.h"

#include "platform/report/table.h"
#include "shared/core/session/context.h"
#include "shared/core/exchange.h"
#include "shared/core/values/rocdate.h"
#include "shared/core/records/printrange.h"

#include "platform/db/db.h"

namespace orvane {

namespace {

// Both edges come from the first and last entries, not from a search, so the list must be
// non-empty and in left-to-right order. Columns at 0 (width 1000) and 1000 (width 2500) span 0 to
// 3500.
int spanLeft(const std::vector<RosterColumn>& c) { return c.front().left; }
int spanRight(const std::vector<RosterColumn>& c) { return c.back().left + c.back().width; }

} // namespace

int CountRows(const db::Connection& conn, const RowQuery& q)
{
    // The query is wrapped as a subselect with its parameters unchanged, so it must be one select
    // without a closing semicolon.
    return conn.scalar(QStringLiteral("select count(*) from (%1) as rows_counted").arg(q.sql), q.params).toInt();
}

// The controls are references declared before geometry_, so their initialisers must read the
// parameter g; geometry_ is not constructed yet at that point. txt筆數 is created even when there is
// no footer, because a reference has to bind to something.
RosterLayout::RosterLayout(const PrintRequest& request, const QString& name, const QString& table, const QString& keyColumn,
                           const QString& title, const std::vector<RosterColumn>& columns,
                           const RosterGeometry& g)
    : Layout(name)
    , txt公司名稱(GroupHeader1.field(QStringLiteral("txt公司名稱"),
                                    {spanLeft(columns), 0, spanRight(columns) - spanLeft(columns), 540}))
    , txt印表日期(GroupHeader1.field(QStringLiteral("txt印表日期"),
                                    {spanLeft(columns) + g.infoLabelWidth, g.infoTop, 1170, g.infoHeight}))
    , txt頁次(GroupHeader1.field(QStringLiteral("txt頁次"),
                                {spanRight(columns) - g.pageFieldWidth, g.infoTop, g.pageFieldWidth, g.infoHeight}))
    , txt筆數(GroupFooter1.field(QStringLiteral("txt筆數"), {spanLeft(columns) + 1260, g.footerTop, 630, 360}))
    , request_(request)
    , table_(table)
    , key_(keyColumn)
    , geometry_(g)
{
    const int l = spanLeft(columns);
    const int r = spanRight(columns);
    // A saved PDF is offered under the printed title and the codes asked for.
    setTitle(TitleWithCodes(title, request));
    setDefaultFont(QStringLiteral("新細明體"), g.fontSize);
    group(1).repeatHeader(); // no key: one group over all rows, its heading on every page

    GroupHeader1.setHeight(g.headerHeight);
    txt公司名稱.font(QStringLiteral("標楷體"), 20).center();
    // Centres the 2970-wide title box: edges 0 and 10000 give mid 5000 and a box from 3515 to
    // 6485.
    const int mid = (l + r) / 2;
    GroupHeader1.label(QStringLiteral("lbl標題"), title, {mid - 1485, 540, 2970, 540})
        .font(QStringLiteral("標楷體"), 18)
        .center()
        .border(1, report::AllSides);
    GroupHeader1.label(QStringLiteral("lbl印表日期"), g.dateCaption, {l, g.infoTop, g.infoLabelWidth, g.infoHeight})
        .center();
    txt印表日期.left();
    GroupHeader1.label(QStringLiteral("lbl頁次"), QStringLiteral("頁　　次："),
                       {r - g.pageFieldWidth - g.infoLabelWidth, g.infoTop, g.infoLabelWidth, g.infoHeight})
        .center();
    txt頁次.left();
    GroupHeader1.line(QStringLiteral("line標題"), {l, g.titleRule}, {r, g.titleRule}, 3);

    Detail.setHeight(g.detailHeight);
    for (const RosterColumn& c : columns) {
        const int rule = c.headingRule > 0 ? c.headingRule : g.headingRule;
        GroupHeader1
            .label(QStringLiteral("lbl") + c.column, c.heading,
                   {c.left, g.headingTop, c.width, c.headingHeight > 0 ? c.headingHeight : g.headingHeight})
            .center()
            .wrap(g.headingsWrap);
        GroupHeader1.line(QStringLiteral("line") + c.column, {c.left, rule}, {c.left + c.width, rule}, 1);
        report::Control& f = Detail.field(QStringLiteral("txt") + c.column, {c.left, g.detailTop, c.width, g.detailFieldHeight})
                                 .bind(c.column)
                                 .align(c.align);
        // Tests one bit, because align may carry a vertical flag as well.
        if (c.align & Qt::AlignRight)
            f.wrap(false).fitWidth(c.width);
        else
            f.canGrow().shrinkToFit(); // a code or phone has nowhere to wrap: it prints smaller
        if (!c.mask.isEmpty())
            f.mask(c.mask);
    }
    // Zero is a usable position, so only a negative value drops the rule.
    if (g.detailRule >= 0)
        Detail.line(QStringLiteral("line明細"), {l, g.detailRule}, {r, g.detailRule}, 1);

    GroupFooter1.setHeight(g.footerHeight);
    if (g.footerHeight > 0) {
        // The three parts sit edge to edge: 1260 for the caption, 630 for the count made above,
        // then the unit at 1890.
        GroupFooter1.label(QStringLiteral("lbl合計"), QStringLiteral("合　　計："), {l, g.footerTop, 1260, 360}).left();
        txt筆數.center();
        GroupFooter1.label(QStringLiteral("lbl件"), QStringLiteral("件"), {l + 1890, g.footerTop, 360, 360}).left();
        GroupFooter1.line(QStringLiteral("line合計"), {l, g.footerRule}, {r, g.footerRule}, 3);
    } else {
        txt筆數.hide();
    }
}

RowQuery RosterLayout::rowQuery() const
{
    // The one key prints as it is found; a range or every row in key order.
    const KeyCondition c = PrintKeyCondition(key_, request_);
    // One arg() call fills both places, so a percent sign and digit inside the table name is not
    // taken for a marker.
    QString sql = QStringLiteral("select * from %1 where %2").arg(db::Connection::quoteIdentifier(table_), c.where);
    if (!request_.isSingle())
        sql += QStringLiteral(" order by ") + db::Connection::quoteIdentifier(key_);
    return {sql, c.params};
}

void RosterLayout::ActiveReport_Initialize()
{
    const RowQuery q = rowQuery();
    const db::Connection conn = db::Connection::open(ctx.ConnectionString);
    setRecords(report::Table::fromRows(conn.query(q.sql, q.params)));
}

void RosterLayout::ActiveReport_ReportStart()
{
    page().orientation = geometry_.orientation;
    page().paperSize = geometry_.paperSize;
    page().setMargins(geometry_.marginLeft, geometry_.marginTop, geometry_.marginRight, geometry_.marginBottom);
    // Both counters start afresh with every run, so a roster laid out again counts its own
    // pages and rows only.
    頁數 = 0;
    筆數 = 0;
}

void RosterLayout::GroupHeader1_Format()
{
    // Pages are counted by the heading, which works only while the group repeats it on every page.
    ++頁數;
    txt公司名稱.setText(company().name);
    txt印表日期.setText(TodayRocSlashed());
    txt頁次.setValue(int(頁數));
}

void RosterLayout::Detail_Format()
{
    ++筆數;
}

void RosterLayout::GroupFooter1_Format()
{
    txt筆數.setValue(筆數);
}

} // namespace orvane
