/*
 * Prints the banks selected by a print request. The constructor draws the fixed layout, running
 * one column table through both the group heading and the detail line; three hooks supply the
 * rest. Initialize turns request_ into a query and hands over its rows, ReportStart sets the
 * paper, and the header's Format hook writes the company name and the date. Detail fields find
 * their values by database column name, so the query result must carry the names in the table.
 */
#include "rptbankroster.h"

#include "shared/core/session/context.h"
#include "shared/core/exchange.h"
#include "shared/core/values/rocdate.h"
#include "shared/core/records/printrange.h"

#include "platform/db/db.h"

namespace bankbook {

namespace {

const QString kai = QStringLiteral("標楷體");

// One printed column. The same left and width place both its heading and its detail field, so the
// two stay aligned.
struct Column {
    const char* label;   // heading control
    const char* head;    // heading text
    const char* field;   // detail control
    const char* column;  // its column
    int left, width;
};

// kRuleEnds is read with the same index as this table, so a column added here needs its right edge
// added there: 180 + 1170 gives 1350.
const Column kColumns[] = {
    {"Label2", "銀行代號", "txt銀行代號", "銀行代號", 180, 1170},
    {"Label3", "銀　　行　　名　　稱", "txt銀行名稱", "銀行名稱", 1440, 3060},
    {"Label5", "帳　　　號", "txt帳號", "帳號", 4590, 2430},
    {"Label9", "聯  絡  電  話", "txt聯絡電話", "聯絡電話", 7110, 2085},
    {"Label10", "傳  真  號 碼", "tx傳真號碼", "傳真號碼", 9270, 1890},
};

// The rule under each heading, over the heading's width (the last one to the right edge).
const int kRuleEnds[] = {1350, 4500, 7020, 9195, 11160};

} // namespace

// The two fields are references into GroupHeader1 of the base, which is built first. request_ is a
// copy, still there when Initialize reads it.
rpt銀行名冊資料表::rpt銀行名冊資料表(const orvane::PrintRequest& request)
    : Layout(QStringLiteral("rpt銀行名冊資料表")),
      txt公司名稱(GroupHeader1.field(QStringLiteral("txt公司名稱"), {180, 0, 10980, 540}).font(kai, 20).center()),
      txt印表日期(GroupHeader1.field(QStringLiteral("txt印表日期"), {1440, 1425, 1350, 360}).left()),
      request_(request)
{
    setTitle(orvane::TitleWithCodes(QStringLiteral("銀行名冊資料表"), request));
    setDefaultFont(QStringLiteral("新細明體"), 12);
    PageHeader.setHeight(0);
    PageFooter.setHeight(0);
    group(1).repeatHeader(); // no group field: one group, its heading at the top of every page

    GroupHeader1.setHeight(2280);
    GroupHeader1.label(QStringLiteral("Label1"), QStringLiteral("銀行名冊資料表"), {4140, 540, 3060, 540})
        .font(kai, 18)
        .center();
    GroupHeader1.label(QStringLiteral("Label6"), QStringLiteral("印表日期："), {180, 1425, 1260, 360}).center();
    GroupHeader1.line(QStringLiteral("Line4"), {180, 1815}, {11160, 1815}).style(Qt::DotLine);

    Detail.setHeight(465);
    int n = 0;
    for (const Column& c : kColumns) {
        GroupHeader1.label(QString::fromUtf8(c.label), QString::fromUtf8(c.head), {c.left, 1905, c.width, 360}).center();
        // The rules become Line11 to Line15, clear of Line2, Line4 and Line5.
        GroupHeader1.line(QStringLiteral("Line%1").arg(11 + n), {c.left, 2265}, {kRuleEnds[n], 2265});
        // A name or an address wraps and its line grows; a phone or an account number has
        // nowhere to wrap and prints smaller.
        Detail.field(QString::fromUtf8(c.field), {c.left, 75, c.width, 360}).bind(QString::fromUtf8(c.column)).left().canGrow().shrinkToFit();
        ++n;
    }
    Detail.line(QStringLiteral("Line2"), {180, 450}, {11160, 450});

    GroupFooter1.setHeight(585);
    GroupFooter1.label(QStringLiteral("Label7"), QStringLiteral("合　　計："), {180, 75, 1260, 360});
    // Counts over the group; with a single group that is the whole list.
    GroupFooter1.field(QStringLiteral("Field1"), {1440, 75, 630, 360}).center().count(report::Scope::Group, 1);
    GroupFooter1.label(QStringLiteral("Label8"), QStringLiteral("件"), {2070, 75, 360, 360});
    GroupFooter1.line(QStringLiteral("Line5"), {180, 495}, {11160, 495}).style(Qt::DotLine);
}

void rpt銀行名冊資料表::ActiveReport_Initialize()
{
    // The condition goes into the SQL text at %1, its values separately as parameters.
    const orvane::KeyCondition c = orvane::PrintKeyCondition(QStringLiteral("銀行代號"), request_);
    db::Connection conn = db::Connection::open(orvane::ctx.ConnectionString);
    const db::Rows rows = conn.query(
        QStringLiteral(R"(select * from "銀行資料" where %1 order by "銀行代號")").arg(c.where), c.params);
    setRecords(report::Table::fromRows(rows));
}

void rpt銀行名冊資料表::ActiveReport_ReportStart()
{
    page().orientation = report::Orientation::Portrait;
    page().paperSize = report::paper::Letter;
    page().setMargins(400, 500, 400, 1000);
}

void rpt銀行名冊資料表::GroupHeader1_Format()
{
    // Set here and not in the constructor, because the company card is handed over after
    // construction.
    txt公司名稱.setText(company().name);
    txt印表日期.setText(orvane::TodayRocSlashed());
}

} // namespace bankbook
