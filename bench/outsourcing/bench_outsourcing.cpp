// Exposure orders on a generated data folder: the add and the edit save of a 6-line order
// through the window (header, lines, linked purchase, 6 plate flags), the job list of the
// job-and-plate lookup for a job-number prefix and for an unmatched key (the whole view),
// a plate-list refill, and the exposure order form of 100 orders laid out.
//   bench_outsourcing [scale] [runs]     scale of the generated volumes (1 = full)
#include "bench/common/benchshop.h"
#include "bench/common/benchtime.h"
#include "bench/datagen/datagen.h"
#include "programs/exposeout/frmexposeout.h"

#include "platform/db/db.h"
#include "platform/grid/listgrid.h"
#include "platform/grid/sheetgrid.h"
#include "platform/report/document.h"
#include "platform/ui/msgbox.h"
#include "shared/core/session/context.h"
#include "shared/core/session/startup.h"
#include "shared/lookups/jobplatelookup.h"
#include "shared/recordform/program.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

using benchtime::measure;
using namespace exposeout;

namespace {

using Lines = QList<std::pair<QString, int>>;

// Orders of six open plate lines each, taken in turn from the newest jobs.
std::vector<Lines> openOrders(db::Connection& c, int n)
{
    const db::Rows rows = c.query(QStringLiteral(R"(select "工單單號", "序" from "製版明細")"
                                                 R"( where "晒版外發" = 'N' and "送版" = 'N' order by "工單單號" desc, "序")"
                                                 R"( limit ?)"),
                                  {6 * n});
    std::vector<Lines> out(static_cast<size_t>(n));
    for (int i = 0; i < rows.size(); ++i)
        out[size_t(i / 6)].push_back({rows[i].text(0), int(rows[i].number(1))});
    return out;
}

void fillOrder(frmExposeout& w, const Lines& lines, int price)
{
    w.lines().clear();
    int row = 0;
    for (const auto& [job, seq] : lines) {
        ++row;
        w.fml明細->setCellText(row, 工單單號, job);
        w.fml明細->setCellText(row, 序, QString::number(seq));
        w.fml明細->setCellText(row, 印件名稱, QStringLiteral("月曆"));
        w.fml明細->setCellText(row, 版數, QStringLiteral("4"));
        w.fml明細->setCellText(row, 單價, QString::number(price));
        w.fml明細->setCellText(row, 小計, QString::number(4 * price));
        w.fml明細->setCellText(row, 結案, QStringLiteral("Y"));
        w.fml明細->setCurrentCell(row, 1);
        w.lines().afterFill();
    }
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    const double scale = argc > 1 ? std::atof(argv[1]) : 1.0;
    const int runs = argc > 2 ? std::atoi(argv[2]) : 50;
    orvane::ConnectWindowLayer();
    // Every question answered Yes, every message taken.
    ui::setMsgBoxHandler([](const ui::MsgBoxRequest& r) {
        return r.answers().contains(ui::Answer::Yes) ? ui::Answer::Yes : r.defaultAnswer();
    });

    benchtime::Shop shop;
    QElapsedTimer gen;
    gen.start();
    benchdata::generateAt(shop.fillConnectionString, benchdata::Volumes().scaled(scale));
    orvane::ctx.ConnectionString = shop.connectionString;
    orvane::SetGridColors();
    std::printf("bench_outsourcing: data scale %.2f generated in %lld ms\n", scale, gen.elapsed());
    db::Connection c = shop.open();
    int failures = 0;

    {
        frmExposeout w;
        w.show();
        benchtime::settle([&] { return w.firstActivationDone(); });
        auto vendor = [&] {
            w.txt(QStringLiteral("廠商代號"))->setText(QStringLiteral("V00001"));
            w.chooseVendorByEnter();
        };
        // The saves take at most half of the lines still to go out, newest first, so that the
        // lookup below still lists open jobs at any scale.
        const qint64 open = c.scalar(QStringLiteral(R"(select count(*) from "製版明細" where "晒版外發" = 'N' and "送版" = 'N')")).toLongLong();
        const int adds = int(std::clamp<qint64>(open / 12, 1, std::max(runs, 100)));
        const std::vector<Lines> orders = openOrders(c, adds);
        const qint64 before = c.scalar(QStringLiteral(R"(select count(*) from "晒版外發資料")")).toLongLong();
        if (measure("add save of a 6-line order (window)", adds, [&](int i) {
                w.EnterAddMode();
                vendor();
                fillOrder(w, orders[size_t(i)], 150);
                w.SaveRecord();
            }) > 20)
            ++failures;
        benchtime::rowsHandled("orders saved", c.scalar(QStringLiteral(R"(select count(*) from "晒版外發資料")")).toLongLong() - before);
        qint64 edited = 0;
        if (measure("edit save of a 6-line order (window)", runs, [&](int i) {
                fillOrder(w, orders[size_t(adds - 1)], 150 + i);
                w.SaveRecord();
                edited += w.CurrentKey().isEmpty() ? 0 : 1;
            }) > 20)
            ++failures;
        benchtime::rowsHandled("orders saved", edited);
        std::printf("orders %d, linked purchases %d\n",
                    c.scalar(QStringLiteral(R"(select count(*) from "晒版外發資料")")).toInt(),
                    c.scalar(QStringLiteral(R"(select count(*) from "採購資料" where "流程" = '晒版')")).toInt());
    }

    {
        frm製版輔助視窗_晒版外發 w(QString{});
        // The newest job the lookup lists (a line still to go out, with its gripper margin):
        // the orders above took the newest lines.
        const QString job = c.scalar(QStringLiteral(R"(select max("工單單號") from "未外發查詢_晒版")")).toString();
        if (measure("lookup job list, a job-number prefix", runs, [&](int) { w.FillJobList(job.left(5)); }) > 100)
            ++failures;
        benchtime::rowsHandled("jobs listed", w.MSHFlexGrid1->rowCount());
        if (measure("lookup job list, an unmatched key (whole view)", std::max(5, runs / 5),
                    [&](int) { w.FillJobList(QStringLiteral("無此工單")); }) > 500)
            ++failures;
        benchtime::rowsHandled("jobs listed", w.MSHFlexGrid1->rowCount());
        qint64 fetched = 0;
        measure("  of it the query alone", std::max(5, runs / 5), [&](int) {
            fetched += orvane::lookup::FetchRows(c, orvane::JobListQueries(orvane::lookups::製版晒版外發, QStringLiteral("無此工單"))).size();
        });
        benchtime::rowsHandled("job rows fetched", fetched);
        if (measure("lookup plate-list refill", runs, [&](int) { w.FillPlateList(job); }) > 20)
            ++failures;
        benchtime::rowsHandled("plate lines listed", w.MSHFlexGrid2->rowCount());
    }

    {
        // The newest 100 orders, the 6-line saves above among them, printed all together.
        const db::Rows orders = c.query(QStringLiteral(R"(select "單號" from "晒版外發資料" order by "單號" desc limit 100)"));
        const QString first = orders[orders.size() - 1].text(0);
        report::Document doc;
        qint64 read = 0;
        if (measure("rpt晒版外發單 of 100 orders laid out", std::max(5, runs / 5), [&](int) {
                const report::Table rows = orvane::ReadDocumentRows(
                    c, ExposeoutSpec().print, {orvane::DocumentChoice::Range, first, QStringLiteral("zzzzzzzzz")});
                read += rows.rowCount();
                rpt晒版外發單 r;
                r.取得欲列印陣列資料(rows);
                doc = r.run();
            }) > 500)
            ++failures;
        std::printf("  (%d orders)\n", int(orders.size()));
        benchtime::rowsHandled("order rows read", read);
        benchtime::rowsHandled("pages laid out", doc.pageCount());
    }

    if (failures)
        std::printf("%d timing target(s) missed\n", failures);
    return benchtime::benchExitCode();
}
