#include "roster.h"

#include "platform/report/table.h"
#include "shared/core/context.h"
#include "shared/core/exchange.h"
#include "shared/core/rocdate.h"
#include "shared/recordform/printrange.h"

#include "platform/db/db.h"

namespace orvane {

namespace {

// Heading geometry in twips, inside the margins; the columns give the horizontal span.
constexpr int kHeaderHeight = 2280;
constexpr int kDetailHeight = 465;
constexpr int kFooterHeight = 555;
constexpr int kInfoTop = 1425;
constexpr int kInfoHeight = 360;
constexpr int kHeadingTop = 1905;
constexpr int kHeadingHeight = 360;

int spanLeft(const std::vector<RosterColumn>& c) { return c.front().left; }
int spanRight(const std::vector<RosterColumn>& c) { return c.back().left + c.back().width; }

} // namespace

RosterLayout::RosterLayout(const QString& name, const QString& table, const QString& keyColumn,
                           const QString& title, const std::vector<RosterColumn>& columns)
    : Layout(name)
    , txt公司名稱(GroupHeader1.field(QStringLiteral("txt公司名稱"),
                                    {spanLeft(columns), 0, spanRight(columns) - spanLeft(columns), 540}))
    , txt印表日期(GroupHeader1.field(QStringLiteral("txt印表日期"),
                                    {spanLeft(columns) + 1260, kInfoTop, 1170, kInfoHeight}))
    , txt頁次(GroupHeader1.field(QStringLiteral("txt頁次"), {spanRight(columns) - 810, kInfoTop, 810, kInfoHeight}))
    , txt筆數(GroupFooter1.field(QStringLiteral("txt筆數"), {spanLeft(columns) + 1260, 90, 630, 360}))
    , table_(table)
    , key_(keyColumn)
{
    const int l = spanLeft(columns);
    const int r = spanRight(columns);
    setDefaultFont(QStringLiteral("新細明體"), 12);
    group(1).repeatHeader(); // no key: one group over all rows, its heading on every page

    GroupHeader1.setHeight(kHeaderHeight);
    txt公司名稱.font(QStringLiteral("標楷體"), 20).center();
    const int mid = (l + r) / 2;
    GroupHeader1.label(QStringLiteral("lbl標題"), title, {mid - 1485, 540, 2970, 540})
        .font(QStringLiteral("標楷體"), 18)
        .center()
        .border(1, report::AllSides);
    GroupHeader1.label(QStringLiteral("lbl印表日期"), QStringLiteral("印表日期："), {l, kInfoTop, 1260, kInfoHeight})
        .center();
    txt印表日期.left();
    GroupHeader1.label(QStringLiteral("lbl頁次"), QStringLiteral("頁　　次："), {r - 2070, kInfoTop, 1260, kInfoHeight})
        .center();
    txt頁次.left();
    GroupHeader1.line(QStringLiteral("line標題"), {l, 1815}, {r, 1815}, 3);

    Detail.setHeight(kDetailHeight);
    for (const RosterColumn& c : columns) {
        GroupHeader1.label(QStringLiteral("lbl") + c.column, c.heading, {c.left, kHeadingTop, c.width, kHeadingHeight})
            .center();
        GroupHeader1.line(QStringLiteral("line") + c.column, {c.left, 2265}, {c.left + c.width, 2265}, 1);
        Detail.field(QStringLiteral("txt") + c.column, {c.left, 75, c.width, 360}).bind(c.column).align(c.align);
    }
    Detail.line(QStringLiteral("line明細"), {l, 450}, {r, 450}, 1);

    GroupFooter1.setHeight(kFooterHeight);
    GroupFooter1.label(QStringLiteral("lbl合計"), QStringLiteral("合　　計："), {l, 90, 1260, 360}).left();
    txt筆數.center();
    GroupFooter1.label(QStringLiteral("lbl件"), QStringLiteral("件"), {l + 1890, 90, 360, 360}).left();
    GroupFooter1.line(QStringLiteral("line合計"), {l, 495}, {r, 495}, 3);
}

void RosterLayout::ActiveReport_Initialize()
{
    // The one key prints as it is found; a range or every row in key order.
    const KeyCondition c = PrintKeyCondition(key_);
    QString sql = QStringLiteral("select * from %1 where %2").arg(db::Connection::quoteIdentifier(table_), c.where);
    if (PrintCodeFrom != QLatin1String("-8"))
        sql += QStringLiteral(" order by ") + db::Connection::quoteIdentifier(key_);
    const db::Connection conn = db::Connection::open(ctx.ConnectionString);
    setRecords(report::Table::fromRows(conn.query(sql, c.params)));
}

void RosterLayout::ActiveReport_ReportStart()
{
    page().orientation = report::Orientation::Portrait;
    page().paperSize = report::paper::Letter;
    page().setMargins(300, 500, 200, 1000);
    // Both counters start afresh with every run, so a roster laid out again counts its own
    // pages and rows only.
    頁數 = 0;
    筆數 = 0;
}

void RosterLayout::GroupHeader1_Format()
{
    ++頁數;
    txt公司名稱.setText(CompanyName);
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
