/*
 * Places the controls of the progress list and fills them as the report runs. The constructor lays
 * out the bands and only stores the department and the status; ActiveReport_Initialize turns them
 * into a query and hands its rows to the layout. Bound columns take their text from those rows,
 * while the format handlers write the time, the headings and the count. The two counters are
 * cleared at the report's start and raised during formatting, and the footer prints the job count.
 */
#include "rptprogress.h"

#include "departments.h"

#include "shared/core/session/context.h"
#include "shared/core/exchange.h"
#include "shared/core/values/rocdate.h"

#include "platform/db/db.h"
#include "platform/report/error.h"

namespace stagecheck {

namespace {

const QString kai = QStringLiteral("標楷體");

struct Column {
    const char* label;
    const char* head;
    const char* field;
    const char* column; // bound column; null for the time, set on format
    // ruleEnd is not derived from the other two: the first column's 180 + 1080 gives 1260 but its
    // rule runs on to 1350, and the second's stops at 2430, short of 2520.
    int left, width, ruleEnd;
};

const Column kColumns[] = {
    {"Label2", "工單單號", "txt工單單號", "工單單號", 180, 1080, 1350},
    {"Label3", "客戶簡稱", "txt客戶簡稱", "客戶簡稱", 1350, 1170, 2430},
    {"Label4", "印　　 件　　 名　　 稱", "txt印件名稱", "印件名稱", 2520, 3960, 6480},
    {"Label5", "工    作    內    容", "txt工作內容", "工作內容", 6570, 2250, 8820},
    {"Label6", "耗　時", "txt耗時", nullptr, 8910, 1080, 9990},
    {"Label7", "頁數", "txt頁數", "頁數", 10080, 540, 10620},
    {"Label8", "版數", "txt版數", "版數", 10710, 540, 11250},
};

} // namespace

rpt進度確認表::rpt進度確認表(const QString& department, const QString& statusCode)
    : Layout(QStringLiteral("rpt進度確認表")),
      txt公司名稱(GroupHeader1.field(QStringLiteral("txt公司名稱"), {180, 0, 11070, 540}).font(kai, 20).center()),
      lbl部門(GroupHeader1.label(QStringLiteral("lbl部門"), QString(), {7200, 630, 1080, 420}).font(kai, 16)),
      lbl完工(GroupHeader1.label(QStringLiteral("lbl完工"), QString(), {8370, 630, 1080, 420}).font(kai, 16)),
      txt印表日期(GroupHeader1.field(QStringLiteral("txt印表日期"), {1260, 1425, 1170, 360}).left()),
      txt頁次(GroupHeader1.field(QStringLiteral("txt頁次"), {10350, 1425, 900, 360}).left()),
      txt耗時(Detail.field(QStringLiteral("txt耗時"), {8910, 75, 1080, 360}).left()),
      txt筆數(GroupFooter1.field(QStringLiteral("txt筆數"), {1440, 75, 540, 360}).center()),
      department_(department),
      status_(statusCode)
{
    setDefaultFont(QStringLiteral("新細明體"), 11);
    PageHeader.setHeight(0);
    PageFooter.setHeight(0);
    group(1).repeatHeader(); // one group over every row: the heading of every page

    GroupHeader1.setHeight(2280);
    GroupHeader1.label(QStringLiteral("Label1"), QStringLiteral("進度確認表"), {4500, 540, 2430, 480}).font(kai, 18).center();
    GroupHeader1.label(QStringLiteral("Label9"), QStringLiteral("印表日期："), {180, 1425, 1260, 360});
    GroupHeader1.label(QStringLiteral("Label19"), QStringLiteral("頁　　次："), {9270, 1425, 1260, 360});
    GroupHeader1.line(QStringLiteral("Line1"), {195, 1815}, {11265, 1815});

    Detail.setHeight(465);
    int n = 0;
    for (const Column& c : kColumns) {
        GroupHeader1.label(QString::fromUtf8(c.label), QString::fromUtf8(c.head), {c.left, 1905, c.width, 360}).center();
        GroupHeader1.line(QStringLiteral("Line%1").arg(11 + n), {c.left, 2265}, {c.ruleEnd, 2265});
        if (c.column) {
            report::Control& f = Detail.field(QString::fromUtf8(c.field), {c.left, 75, c.width, 360}).bind(QString::fromUtf8(c.column));
            // Of the bound columns only 頁數 (10080) and 版數 (10710) pass this test, so their numbers
            // line up on the right; moving a column across 10080 changes its alignment.
            if (c.left >= 10080)
                f.right();
            else
                f.left().shrinkToFit(); // the line keeps its height: a longer text prints smaller
        }
        // Counted for the unbound time column as well, so the heading rules are named Line11 to
        // Line17 without a gap.
        ++n;
    }
    Detail.line(QStringLiteral("Line2"), {180, 450}, {11250, 450});

    GroupFooter1.setHeight(585);
    GroupFooter1.label(QStringLiteral("Label10"), QStringLiteral("合　　計："), {180, 75, 1290, 360});
    GroupFooter1.label(QStringLiteral("Label11"), QStringLiteral("件"), {1980, 75, 360, 360});
    GroupFooter1.line(QStringLiteral("Line3"), {180, 495}, {11250, 495});
}

void rpt進度確認表::ActiveReport_Initialize()
{
    // Both results are checked before a connection is opened, so an unknown department ends the
    // run with a message.
    const stagecheck::Department* d = stagecheck::FindDepartment(department_);
    const auto q = stagecheck::DepartmentListQuery(department_, status_, QString(), QString(), stagecheck::ListUse::Print);
    if (!d || !q)
        throw report::Error(QStringLiteral("請選擇一項類別!"));
    // The step picks the time column: 電腦 has step 4, so Detail_Format reads 耗時分4.
    timeColumn_ = QStringLiteral("耗時分%1").arg(d->step);
    db::Connection conn = db::Connection::open(orvane::ctx.ConnectionString);
    setRecords(report::Table::fromRows(conn.query(q->sql, q->params)));
}

void rpt進度確認表::ActiveReport_ReportStart()
{
    page().orientation = report::Orientation::Portrait;
    page().paperSize = report::paper::Letter;
    page().setMargins(300, 500, 200, 1000);
    // Both start at zero on each run, because the format handlers only add to them.
    PageCount = 0;
    JobCount = 0;
}

void rpt進度確認表::GroupHeader1_Format()
{
    // The group header is formatted again for every page, so counting the calls gives the page
    // number; raising it before it is written makes the first page 1.
    ++PageCount;
    txt公司名稱.setText(company().name);
    txt印表日期.setText(orvane::TodayRocSlashed());
    txt頁次.setText(QString::number(PageCount));
    const stagecheck::Department* d = stagecheck::FindDepartment(department_);
    lbl部門.setText(d ? d->heading : QString());
    lbl完工.setText(stagecheck::StatusCaption(status_));
}

void rpt進度確認表::Detail_Format()
{
    // Stored times may carry blanks: " 3時0分 " prints as 3時0分.
    txt耗時.setText(orvane::TrimBlanks(text(timeColumn_)));
    ++JobCount;
}

void rpt進度確認表::GroupFooter1_Format()
{
    txt筆數.setText(QString::number(JobCount));
}

} // namespace stagecheck
