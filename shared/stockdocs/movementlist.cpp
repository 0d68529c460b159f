#include "movementlist.h"

#include "shared/core/records/printrange.h"

namespace orvane {

namespace {

RosterGeometry movementGeometry()
{
    RosterGeometry g;
    g.footerHeight = 585;
    g.footerRule = 540;
    g.headingsWrap = false;
    return g;
}

int rightEdge(const std::vector<RosterColumn>& c) { return c.back().left + c.back().width; }

} // namespace

MovementList::MovementList(const PrintRequest& request, const QString& name, const QString& title, const MovementTable& t, const QString& word,
                           const QString& rangeColumn, const std::vector<RosterColumn>& columns)
    : RosterLayout(request, name, t.table, t.keyColumn, title, columns, movementGeometry())
    , txt日期1(GroupHeader1.field(QStringLiteral("txt日期1"), {columns.front().left + 1800, 1425, 900, 360}).left())
    , txt日期2(GroupHeader1.field(QStringLiteral("txt日期2"), {columns.front().left + 3150, 1425, 900, 360}).left())
    , t_(t)
    , range_(rangeColumn)
{
    const int l = columns.front().left;
    const int r = rightEdge(columns);
    GroupHeader1["lbl標題"].border(0, report::NoSides);
    // The page number on the line under the title, the print date under it at the right;
    // the date range at the left of the print date's line.
    GroupHeader1["lbl頁次"].at({r - 2790, 1080, 1620, 360}).left().wrap(false);
    GroupHeader1["lbl頁次"].setText(QStringLiteral("頁       次："));
    txt頁次.at({r - 1170, 1080, 1170, 360}).left();
    GroupHeader1["lbl印表日期"].at({r - 2790, 1425, 1620, 360}).left().wrap(false);
    txt印表日期.at({r - 1170, 1425, 1170, 360}).left();
    GroupHeader1.label(QStringLiteral("lbl日期起迄"), word + QStringLiteral("日期起迄："), {l, 1425, 1800, 360})
        .left()
        .wrap(false);
    GroupHeader1.label(QStringLiteral("lbl日期至"), QStringLiteral("～"), {l + 2880, 1425, 270, 360}).center();
    // A spaced-out heading wider than its column is narrowed to it, never cut.
    for (const RosterColumn& c : columns)
        GroupHeader1[QStringLiteral("lbl") + c.column].fitWidth(c.width);
    // A long code, name or remark wraps, the line growing to hold it; a quantity of ten
    // digits with decimals is narrowed to its column.
    for (const RosterColumn& c : columns) {
        report::Control& f = Detail[QStringLiteral("txt") + c.column];
        if (c.column == t.quantityColumn)
            f.wrap(false).fitWidth(c.width);
        else
            f.canGrow();
    }
}

RowQuery MovementList::rowQuery() const
{
    const QString text = QStringLiteral("coalesce(%1, '')").arg(db::q(range_));
    const QString date = db::q(t_.dateColumn);
    RowQuery r;
    r.sql = QStringLiteral("select * from %1 where %2 >= ?").arg(db::q(t_.table), text);
    r.params = {request().codeFrom};
    if (!IsOpenUpperBound(request().codeTo)) {
        r.sql += QStringLiteral(" and %1 <= ?").arg(text);
        r.params.push_back(request().codeTo);
    }
    r.sql += QStringLiteral(" and %1 >= ? and %1 <= ? order by %1, %2, %3")
                 .arg(date, db::q(t_.keyColumn), db::q(t_.codeColumn));
    r.params.push_back(request().dateFrom);
    r.params.push_back(request().dateTo);
    return r;
}

void MovementList::GroupHeader1_Format()
{
    RosterLayout::GroupHeader1_Format();
    // The dates as stored, seven digits.
    txt日期1.setText(request().dateFrom);
    txt日期2.setText(request().dateTo);
}

} // namespace orvane
