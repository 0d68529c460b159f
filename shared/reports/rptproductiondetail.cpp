/*
 * Selects the recorded work periods of one job, or of a request's ranges, and prints them grouped
 * by job. ActiveReport_Initialize loads the rows and ActiveReport_ReportStart finds the column
 * positions. For a job, the group header then resets the totals and collects the proof lines, the
 * detail rows add to the totals, and the footer prints both. Sorting by 工單單號 keeps a job's rows
 * together in one group, so the totals depend on that order.
 */
#include "shared/reports/rptproductiondetail.h"

#include "shared/core/session/context.h"
#include "shared/core/exchange.h"
#include "shared/core/values/rocdate.h"
#include "shared/core/records/steps.h"
#include "shared/reports/letterhead.h"
#include "shared/reports/reporttext.h"

#include "platform/db/db.h"
#include "platform/db/val.h"
#include "platform/report/paper.h"
#include "platform/report/table.h"

#include <cmath>
#include <iterator>

namespace orvane {

int CountProductionDetail(db::Connection& conn, const QString& job)
{
    return conn.scalar(R"(select count(*) from "製作明細表" where "工單單號" = ?)", {job}).toInt();
}

namespace {

bool openUpperBound(const QString& to)
{
    // A run of "z" counts as open from nine characters on, so "zzz" stays a real bound. The size
    // test also keeps an empty text from passing, since it would hold zero "z" out of zero
    // characters.
    return to == u"9999999" || (to.size() >= 9 && to.count(u'z') == to.size());
}

} // namespace

ProductionDetailRows ProductionDetailSelection(const QString& job, const PrintRequest& request)
{
    ProductionDetailRows rows;
    const QString one = TrimBlanks(job);
    // A job outranks the request: the ranges are left aside entirely. A job of nothing but blanks
    // counts as none and falls through to them.
    if (!one.isEmpty()) {
        rows.where = QStringLiteral("\"工單單號\" = ?");
        rows.params = {one};
        return rows;
    }
    // Appends one column's limits to the condition and their values to params in the same step,
    // because the ? marks are matched by position. The lower limit is set even when it is empty. A
    // range from "0930101" to "9999999" adds one mark and one value; one up to "0930331" adds two
    // of each.
    auto range = [&rows](const char* column, const QString& from, const QString& to) {
        const QString col = db::q(QString::fromUtf8(column));
        rows.where += (rows.where.isEmpty() ? QString() : QStringLiteral(" and ")) + col + QStringLiteral(" >= ?");
        rows.params.push_back(from);
        if (!openUpperBound(to)) {
            rows.where += QStringLiteral(" and ") + col + QStringLiteral(" <= ?");
            rows.params.push_back(to);
        }
    };
    range("收件日期", request.dateFrom, request.dateTo);
    range("客戶代號", request.codeFrom, request.codeTo);
    range("工單單號", request.numberFrom, request.numberTo);
    return rows;
}

} // namespace orvane

using orvane::TrimBlanks;

namespace {

struct Column {
    const char* head;
    const char* field;
    const char* column;
    int left, width;
    bool stamp = false; // a date and time, which has no place to break
};
// The position in this table is also the position in lineColumns_, which holds six entries: a
// column added here needs that array enlarged as well.
const Column kColumns[] = {{"流程", "txt流程", "流程", 180, 630},
                           {"製　　　作　　　說　　　明", "txt內容", "內容", 900, 4320},
                           {"製作者", "txt製作人員", "製作人員", 5310, 1080},
                           {"開　　始", "txt開始", "開始", 6390, 1620, true},
                           {"結　　束", "txt結束", "結束", 8100, 1620, true},
                           {"耗　時", "txt耗時", "耗時", 9810, 1260}};

} // namespace

// Both public constructors pass the part they do not have as empty, and ProductionDetailSelection
// decides between job and ranges from that.
rpt製作明細表::rpt製作明細表(const QString& job) : rpt製作明細表(job, orvane::PrintRequest()) {}

rpt製作明細表::rpt製作明細表(const orvane::PrintRequest& request) : rpt製作明細表(QString(), request) {}

rpt製作明細表::rpt製作明細表(const QString& job, const orvane::PrintRequest& request)
    : Layout(QStringLiteral("rpt製作明細表")), job_(TrimBlanks(job)), request_(request)
{
    setTitle(QStringLiteral("製作明細表"), QStringLiteral("txt工單單號"));
    setDefaultFont(QStringLiteral("新細明體"), 12);
    group(1).key(QStringLiteral("工單單號"));
    GroupHeader1.setHeight(3090);
    GroupHeader1.setWrap(false);
    orvane::Letterhead head(GroupHeader1);
    head.name("txt公司名稱", {180, 0, 10890, 540}, 20);
    head.title("Label1", QStringLiteral("製作明細表"), {4230, 540, 2610, 480}, 18);
    GroupHeader1.label("Label31", "工單單號：", {180, 1440, 1260, 360});
    GroupHeader1.field("txt工單單號", {1440, 1440, 2610, 360});
    GroupHeader1.label("Label34", "客戶名稱：", {4320, 1440, 1260, 360});
    // The code and a full short name, narrowed to end clear of "印表日期：".
    GroupHeader1.field("txt客戶名稱", {5580, 1440, 2970, 360}).fitWidth(2970);
    GroupHeader1.label("Label21", "印表日期：", {8640, 1440, 1260, 360});
    GroupHeader1.field("txt列表日期", {9900, 1440, 1170, 360});
    GroupHeader1.label("Label39", "收件日期：", {180, 1800, 1260, 360});
    GroupHeader1.field("fld收件日期", {1440, 1800, 2610, 360});
    GroupHeader1.label("Label35", "印件名稱：", {4320, 1800, 1260, 360});
    GroupHeader1.field("txt印件名稱", {5580, 1800, 5490, 360});
    GroupHeader1.label("Label36", "工作內容：", {180, 2160, 1260, 360});
    GroupHeader1.field("txt工作內容", {1440, 2160, 2880, 360});
    GroupHeader1.label("Label37", "頁　　數：", {4320, 2160, 1260, 360});
    GroupHeader1.field("txt頁數", {5580, 2160, 1170, 360});
    GroupHeader1.label("Label38", "版　　數：", {8640, 2160, 1260, 360});
    GroupHeader1.field("txt版數", {9900, 2160, 1170, 360}).fitWidth(1170);
    GroupHeader1.line(QStringLiteral("Line1"), {180, 2625}, {11070, 2625});
    int n = 0;
    // Heads and their rules are numbered from 1. A rule stops 60 short of its column's width, so
    // neighbouring columns stay visibly apart: the one under 流程 runs from 180 to 750, and the next
    // begins at 900.
    for (const Column& c : kColumns) {
        GroupHeader1.label(QStringLiteral("Head%1").arg(++n), QString::fromUtf8(c.head), {c.left, 2715, c.width, 360}).center();
        GroupHeader1.line(QStringLiteral("Line頭%1").arg(n), {c.left, 3075}, {c.left + c.width - 60, 3075});
        // A long description or name wraps, the line growing to hold it; a stamp is
        // narrowed to its column instead.
        report::Control& f = Detail.field(c.field, {c.left, 60, c.width, 360});
        if (c.stamp)
            f.wrap(false).fitWidth(c.width);
        else
            f.canGrow();
    }
    Detail.setHeight(465);
    Detail.line(QStringLiteral("Line列"), {180, 450}, {11070, 450});

    GroupFooter1.setHeight(2175);
    // The break after the footer is what gives each job a page of its own.
    GroupFooter1.setNewPage(report::NewPage::After);
    GroupFooter1.label(QStringLiteral("Label10"), QStringLiteral("合　　計："), {180, 75, 1260, 360});
    GroupFooter1.field(QStringLiteral("Field2"), {1440, 75, 720, 360}).right();
    GroupFooter1.label(QStringLiteral("Label11"), QStringLiteral("件"), {2160, 75, 360, 360});
    GroupFooter1.label(QStringLiteral("Label40"), QStringLiteral("總耗時："), {3960, 75, 1080, 360});
    GroupFooter1.field(QStringLiteral("txt總耗時"), {5040, 75, 2790, 360});
    GroupFooter1.line(QStringLiteral("Line3"), {180, 495}, {11070, 495});
    // The four lines start at 720, 1080, 1440 and 1800; the last ends at 2160, just inside the
    // footer's height of 2175.
    for (int r = 1; r <= 4; ++r)
        GroupFooter1.field(QStringLiteral("fld校正%1").arg(r), {180, 720 + (r - 1) * 360, 8460, 360}).wrap(false);
}

void rpt製作明細表::ActiveReport_Initialize()
{
    const orvane::ProductionDetailRows rows = orvane::ProductionDetailSelection(job_, request_);
    db::Connection conn = db::Connection::open(orvane::ctx.ConnectionString);
    // The condition put in at %1 holds column names and ? marks, while the values travel
    // separately as bound parameters. Periods without a start come first within their job.
    setRecords(report::Table::fromRows(conn.query(
        QStringLiteral("select * from \"製作明細表\" where %1 order by \"工單單號\", \"開始\" nulls first").arg(rows.where),
        rows.params)));
}

void rpt製作明細表::ActiveReport_ReportStart()
{
    // Positions are looked up once, after the records are loaded, so that Detail_Format can read
    // by index instead of searching by name for each row.
    for (size_t i = 0; i < std::size(kColumns); ++i)
        lineColumns_[i] = records().columnIndex(QString::fromUtf8(kColumns[i].column));
    minutesColumn_ = records().columnIndex(QStringLiteral("分"));
    page().orientation = report::Orientation::Portrait;
    page().paperSize = report::paper::Letter;
    page().setMargins(400, 500, 400, 1000);
}

void rpt製作明細表::GroupHeader1_Format()
{
    // The totals belong to one job and must be back at zero before its first detail row is
    // formatted.
    periods_ = 0;
    minutes_ = 0;
    // The proof rounds are the job's: the same on every row of its group.
    static const QString captions[4] = {QStringLiteral("一校："), QStringLiteral("二校："), QStringLiteral("三校："),
                                        QStringLiteral("四校：")};
    for (int r = 1; r <= 4; ++r) {
        QString line = TrimBlanks(text(QStringLiteral("校正%1").arg(r))) == u"1" ? captions[r - 1] : QString();
        const QString start = TrimBlanks(text(QStringLiteral("開始%1").arg(r)));
        const QString end = TrimBlanks(text(QStringLiteral("結束%1").arg(r)));
        if (!start.isEmpty())
            line += QStringLiteral("開始 ") + start;
        if (!end.isEmpty())
            line += QStringLiteral("　結束 ") + end;
        proofLines_[r - 1] = line;
    }
    auto set = [this](const char* name, const QString& t) { GroupHeader1[name].setText(t); };
    set("txt公司名稱", company().name);
    set("txt工單單號", TrimBlanks(text(QStringLiteral("工單單號"))));
    set("txt客戶名稱", TrimBlanks(text(QStringLiteral("客戶代號"))) + QStringLiteral("　") +
                           TrimBlanks(text(QStringLiteral("客戶簡稱"))));
    set("txt列表日期", orvane::TodayRocSlashed());
    set("fld收件日期", orvane::MaskedRocDate(text(QStringLiteral("收件日期"))) + QStringLiteral("　") +
                           TrimBlanks(text(QStringLiteral("收件時間"))));
    set("txt印件名稱", TrimBlanks(text(QStringLiteral("印件名稱"))));
    set("txt工作內容", TrimBlanks(text(QStringLiteral("工作內容"))));
    set("txt頁數", TrimBlanks(text(QStringLiteral("頁數"))));
    set("txt版數", TrimBlanks(text(QStringLiteral("版數"))));
}

void rpt製作明細表::Detail_Format()
{
    const int r = currentRecord();
    for (size_t i = 0; i < std::size(kColumns); ++i)
        Detail[kColumns[i].field].setText(TrimBlanks(records().text(lineColumns_[i], r)));
    // Counts one period and adds its minutes on each call, so the totals hold as long as a row is
    // formatted once.
    ++periods_;
    minutes_ += db::val(records().text(minutesColumn_, r)).toDouble();
}

void rpt製作明細表::GroupFooter1_Format()
{
    GroupFooter1[QStringLiteral("Field2")].setText(QString::number(periods_));
    // Rounding happens once, on the sum: two periods of 0.5 minutes total 1, where rounding each
    // of them first would give 2.
    GroupFooter1[QStringLiteral("txt總耗時")].setText(orvane::DurationText(qint64(std::llround(minutes_))));
    for (int r = 1; r <= 4; ++r)
        GroupFooter1[QStringLiteral("fld校正%1").arg(r)].setText(proofLines_[r - 1]);
}
