// The report centre's first windows on the generated shop (200,000 jobs over 36 months of
// receipt dates, 5,000 customers, 500 employees with their monthly pay): the first
// activation with its code lists, a month's count of each selection, a month of the
// register-mark and progress lists laid out and written as PDF, and a month of the time
// statistics with a pay read per line; the uniform invoice register of the newest period
// (rebuilt and read) and the two invoice lists over a month of entry dates; then the
// production, progress and staff reports: each one's count of a month and its layout of
// that month laid out and written as PDF;
// then the accounts, payroll and staff reports at their windows' default criteria (a
// month, the appraisal and the yearly payroll a year), each counted, laid out and written
// as PDF.
// bench_reports [data folder]; the folder is generated when it has no database yet, or
// when its database has no pay rows, no company card or no time-sheet staff. On the server
// (bench/on-server) bench_reports [scale], the shop generated there.
#include "bench/common/generatedshop.h"
#include "bench/reports/reportbench.h"
#include "mainpanel/reports/reports.h"
#include "mainpanel/reports/invoicereports.h"
#include "mainpanel/reports/backlog.h"
#include "mainpanel/reports/dailydelivery.h"
#include "mainpanel/reports/jobhistory.h"
#include "mainpanel/reports/productiondetail.h"
#include "mainpanel/reports/salesperformance.h"
#include "mainpanel/reports/scheduleddelivery.h"
#include "mainpanel/reports/shiftperformance.h"
#include "mainpanel/reports/staffcompletion.h"
#include "mainpanel/reports/staffdaily.h"
#include "shared/reports/rptproductiondetail.h"
#include "mainpanel/reports/accounts.h"
#include "platform/db/db.h"
#include "platform/report/render.h"
#include "platform/ui/msgbox.h"
#include "shared/core/exchange.h"
#include "shared/core/session/context.h"
#include "shared/core/session/startup.h"
#include "shared/recordform/program.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstdio>
#include <memory>

using namespace mainpanel::reports;

namespace {

using reportbench::verdict;

// The request of a month as the windows fill it.
orvane::PrintRequest monthRequest(const QString& month)
{
    orvane::PrintRequest r = orvane::PrintRequest::codes(QString(), QStringLiteral("zzzzzzzzzz"));
    // Every job number too, as the windows send their empty number boxes.
    r.numberTo = QStringLiteral("zzzzzzzzzz");
    r.dateFrom = month + QStringLiteral("01");
    r.dateTo = month + QStringLiteral("31");
    return r;
}

} // namespace

int main(int argc, char** argv)
{
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    orvane::ConnectWindowLayer();
    ui::setMsgBoxHandler([](const ui::MsgBoxRequest& r) {
        std::printf("box: %s\n", qPrintable(r.text));
        return r.defaultAnswer();
    });
    const QStringList a = app.arguments();
    // On the server the shop is generated there (the argument is its scale); on the file it
    // is kept in a data folder between runs.
    std::unique_ptr<benchtime::GeneratedShop> shop;
    QString path;
    if (benchtime::benchOnServer()) {
        shop = std::make_unique<benchtime::GeneratedShop>("bench_reports", a.size() > 1 ? a[1].toDouble() : 1.0);
        path = db::describeDatabase(orvane::ctx.ConnectionString);
    } else {
        const QString folder = a.size() > 1 ? a[1] : QDir::temp().filePath(QStringLiteral("orvane-bench-reports"));
        path = reportbench::ensureFolder(folder, [](db::Connection& c) {
            return c.scalar(QStringLiteral(R"(select count(*) from "發薪資料")")).toInt() == 0 ||
                   c.scalar(QStringLiteral(R"(select count(*) from "Companycard")")).toInt() == 0 ||
                   c.scalar(QStringLiteral(R"(select count(*) from "製版時間" where "製作代號" like 'E%')")).toInt() == 0;
        });
        orvane::ctx.ConnectionString = QStringLiteral("Data Source=") + path;
    }
    db::Connection c = db::Connection::open(orvane::ctx.ConnectionString);
    const orvane::CompanyCard company = orvane::RequireCompanyCard(c);
    const QString month = c.scalar(QStringLiteral(R"(select substr(max("收件日期"), 1, 5) from "製版資料")")).toString();
    std::printf("database: %s, %lld jobs, %lld customers, month %s\n", qPrintable(path),
                c.scalar(QStringLiteral(R"(select count(*) from "製版資料")")).toLongLong(),
                c.scalar(QStringLiteral(R"(select count(*) from "客戶資料")")).toLongLong(), qPrintable(month));

    // The first activation: the window shown with its code lists read and defaults filled.
    verdict(benchtime::measure("first activation frm未做十字線明細 (customers)", 10,
                               [](int) {
                                   frm未做十字線明細 w;
                                   w.show();
                               }),
            100);
    verdict(benchtime::measure("first activation frm進度流程表 (customers, staff)", 10,
                               [](int) {
                                   frm進度流程表 w;
                                   w.show();
                               }),
            100);

    // A month's count of each selection.
    orvane::PrintRequest req = monthRequest(month);
    JobFilterRequest monthJobs;
    monthJobs.dateFrom = req.dateFrom;
    monthJobs.dateTo = req.dateTo;
    struct Count {
        const char* what;
        std::function<Selection()> selection;
    };
    for (const Count& k : {Count{"count rpt未做十字線明細, a month", [&] { return UnmarkedJobsSelection(req); }},
                           Count{"count 進度流程表, a month", [&] { return ProgressFlowSelection(monthJobs); }},
                           Count{"count rpt儲位明細表, a month", [&] { return StorageSelection(req); }},
                           Count{"count 耗時統計分析, a month", [&] { return TimeStatsSelection(req); }}}) {
        const Selection s = k.selection();
        benchtime::rowsHandled(k.what, c.scalar(s.countSql(), s.params).toLongLong());
        verdict(benchtime::measure(k.what, 20, [&](int) { c.scalar(s.countSql(), s.params); }), 50);
    }
    // A customer prefix narrows the progress flow.
    {
        ProgressRequest customer = monthJobs;
        customer.customer = QStringLiteral("C0001");
        const Selection s = ProgressFlowSelection(customer);
        verdict(benchtime::measure("count 進度流程表, a month, customer C0001*", 20, [&](int) { c.scalar(s.countSql(), s.params); }), 50);
    }

    // A month laid out, and written as PDF.
    QTemporaryDir out;
    // ORVANE_BENCH_PDF names a folder that keeps each report's PDF (by its name) to look at.
    const QString keep = qEnvironmentVariable("ORVANE_BENCH_PDF");
    auto pdfOf = [&](const char* name) {
        return keep.isEmpty() ? out.filePath(QStringLiteral("out.pdf"))
                              : QDir(keep).filePath(QString::fromUtf8(name).section(u',', 0, 0).trimmed() + QStringLiteral(".pdf"));
    };
    auto layoutAndPdf = [&](const char* name, const std::function<std::unique_ptr<report::Layout>()>& make,
                            double layoutTarget = 500, double pdfTarget = 2000) {
        int rows = 0;
        reportbench::layoutAndPdf(name,
                                  [&] {
                                      const std::unique_ptr<report::Layout> l = make();
                                      orvane::HandCompany(*l, company);
                                      report::Document d = l->run();
                                      rows = l->records().rowCount();
                                      return d;
                                  },
                                  pdfOf(name),
                                  layoutTarget, pdfTarget);
        benchtime::rowsHandled(name, rows);
    };
    layoutAndPdf("rpt未做十字線明細, a month", [&] { return std::make_unique<rpt未做十字線明細>(req); });
    layoutAndPdf("rpt進度流程表2, a month", [&] { return std::make_unique<rpt進度流程表2>(monthJobs); });
    layoutAndPdf("rpt儲位明細表, a month", [&] { return std::make_unique<rpt儲位明細表>(req); });

    // The time statistics of a month, reading the taker's pay for every line.
    {
        report::Document doc;
        verdict(benchtime::measure("rpt耗時統計分析, a month, with its pay reads", 3,
                                   [&](int) {
                                       rpt耗時統計分析 l(req);
                                       doc = l.run();
                                   }),
                1000);
        std::printf("  %d pages\n", doc.pageCount());
    }
    // The uniform invoice register of the newest period (two rolls: 500 lines, 20 pages),
    // rebuilt and read in one transaction that is rolled back, and the invoice lists over its
    // first month of entry dates, counted and read: the buttons' work to the page model.
    {
        const QString period = c.scalar(QStringLiteral(R"(select max("發票月份") from "Invoicemonths")")).toString();
        layoutAndPdf(qPrintable(QStringLiteral("rpt統一發票明細, period %1, rebuilt and read").arg(period)),
                     [&]() -> std::unique_ptr<report::Layout> {
                         db::Connection run = db::Connection::open(orvane::ctx.ConnectionString);
                         db::Transaction tx(run);
                         std::vector<RollTotal> rolls;
                         BuildRegisterTables(run, period, rolls);
                         const Selection s = RegisterSelection();
                         auto l = std::make_unique<rpt統一發票明細>(period, rolls);
                         l->setCompany(orvane::ReadCompanyCard(run).value_or(orvane::CompanyCard{}));
                         l->取得欲列印陣列資料(report::Table::fromRows(run.query(s.rowsSql(), s.params)));
                         return l;
                     },
                     1000, 3000);
        const QString month = period.left(3) + u'-' + period.mid(3, 2) + u'-';
        const orvane::PrintRequest entries = monthRequest(month);
        auto counted = [&](InvoiceListOrder order) {
            const Selection s = InvoiceListSelection(entries, order);
            c.scalar(s.countSql(), s.params);
        };
        layoutAndPdf("rpt依客戶排發票明細, a month of entry dates, counted",
                     [&]() -> std::unique_ptr<report::Layout> {
                         counted(InvoiceListOrder::ByCustomer);
                         return std::make_unique<rpt依客戶排發票明細>(entries);
                     },
                     1000, 3000);
        layoutAndPdf("rpt依單號排發票明細, a month of entry dates, counted",
                     [&]() -> std::unique_ptr<report::Layout> {
                         counted(InvoiceListOrder::ByNumber);
                         return std::make_unique<rpt依單號排發票明細>(entries);
                     },
                     1000, 3000);
    }
    // The production, progress and staff reports over the month, as their windows ask.
    const JobFilterRequest everyone = monthJobs; // 全部, no filter
    const SalesRequest sales{0, 0, {}, req.dateFrom, req.dateTo};
    struct Report {
        const char* what;
        std::function<Selection()> selection;
        std::function<std::unique_ptr<report::Layout>()> layout;
        std::function<void()> request; // a request of its own; none: the month's
    };
    auto salesOf = [&](int layout) {
        SalesRequest r = sales;
        r.layout = layout;
        return r;
    };
    std::vector<Report> reports = {
        {"rpt每日送貨明細", [&] { return DailyDeliverySelection(req); }, [&] { return std::make_unique<rpt每日送貨明細>(req); }, {}},
        {"rpt預定交貨明細", [&] { return ScheduledDeliverySelection(req); }, [&] { return std::make_unique<rpt預定交貨明細>(req); }, {}},
        {"rpt歷史工單明細", [&] { return JobHistorySelection(everyone); }, [&] { return std::make_unique<rpt歷史工單明細>(everyone); }, {}},
        {"rpt製作明細表", [&] { return ProductionDetailRangeSelection(req); }, [&] { return std::make_unique<rpt製作明細表>(req); }, {}},
        {"rpt部門未完工明細 (打樣)", [&] { return BacklogSelection(req, 6); }, [&] { return std::make_unique<rpt部門未完工明細>(req, 6); }, {}},
        {"rpt製作人員完工狀況表", [&] { return StaffCompletionSelection(req, orvane::Completion::All); },
         [&] { return std::make_unique<rpt製作人員完工狀況表>(req, orvane::Completion::All); }, {}},
        {"rpt廠務業績分析", [&] { return ShiftSelection(req, ShiftOf(0), orvane::Completion::All); },
         [&] { return std::make_unique<rpt廠務業績分析>(req, ShiftOf(0), orvane::Completion::All); }, {}},
        {"rpt廠務業績分析_中班", [&] { return ShiftSelection(req, ShiftOf(1), orvane::Completion::All); },
         [&] { return std::make_unique<rpt廠務業績分析>(req, ShiftOf(1), orvane::Completion::All); }, {}},
        {"rpt廠務業績分析_夜班", [&] { return ShiftSelection(req, ShiftOf(2), orvane::Completion::All); },
         [&] { return std::make_unique<rpt廠務業績分析>(req, ShiftOf(2), orvane::Completion::All); }, {}},
        {"rpt業務業績分析", [&] { return SalesSelection(salesOf(0)); }, [&] { return std::make_unique<rpt業務業績分析>(sales); }, {}},
        {"rpt業務業績總表", [&] { return SalesSelection(salesOf(1)); }, [&] { return std::make_unique<rpt業務業績總表>(sales); }, {}},
        {"rpt製作人員分析", [&] { return SalesSelection(salesOf(2)); }, [&] { return std::make_unique<rpt製作人員分析>(sales); }, {}},
        {"rpt製作人員總表", [&] { return SalesSelection(salesOf(3)); }, [&] { return std::make_unique<rpt製作人員總表>(sales); }, {}},
        {"rpt進度流程表1", [&] { return ProgressFlowSelection(everyone); }, [&] { return std::make_unique<rpt進度流程表1>(everyone); }, {}},
        {"rpt製作人員日報", [&] { return StaffDailySelection(req); }, [&] { return std::make_unique<rpt製作人員日報>(req); },
         [&] {
             // The time window of the month: its periods start "YYY/MM/DD-hh:nn".
             req.dateFrom = month.left(3) + QLatin1Char('/') + month.mid(3, 2) + QStringLiteral("/01");
             req.dateTo = month.left(3) + QLatin1Char('/') + month.mid(3, 2) + QStringLiteral("/31-99");
         }},
    };
    for (const Report& r : reports) {
        req = monthRequest(month);
        if (r.request)
            r.request();
        const Selection s = r.selection();
        std::printf("%s, a month\n", r.what);
        benchtime::rowsHandled("count", c.scalar(s.countSql(), s.params).toLongLong());
        verdict(benchtime::measure("  count", 20, [&](int) { c.scalar(s.countSql(), s.params); }), 100);
        report::Document doc;
        int rows = 0;
        verdict(benchtime::measure("  laid out (rows read and pages)", 3,
                                   [&](int) {
                                       auto l = r.layout();
                                       doc = l->run();
                                       rows = l->records().rowCount();
                                   }),
                1000);
        benchtime::rowsHandled("laid out", rows);
        std::printf("  %d pages\n", doc.pageCount());
        verdict(benchtime::measure("  written as PDF", 3, [&](int) { report::writePdf(doc, pdfOf(r.what)); }),
                3000);
    }
    // The accounts, payroll and staff reports at their windows' default criteria over a
    // month of the generated range (the appraisal and the yearly payroll over a year): the
    // run's count and page model (the button to the preview), then the PDF.
    auto latest = [&](const char* sql) { return c.scalar(QString::fromUtf8(sql)).toString(); };
    const QString billing = latest(R"(select max("請款年月") from "製版資料")");
    const QString payMonth = latest(R"(select max("薪資月份") from "發薪資料")");
    const QString defectDay = latest(R"(select max("日期") from "錯誤記錄資料")");
    const QString purchaseDay = latest(R"(select max("採購日期") from "採購資料")");
    auto all = [&] {
        req.codeFrom = QString();
        req.codeTo = QStringLiteral("zzzzzzzzzz");
    };
    auto run = [&](const char* name, const std::function<void()>& request,
                   const std::function<std::unique_ptr<report::Layout>(db::Connection&)>& make) {
        report::Document doc;
        int rows = 0;
        std::printf("%s\n", name);
        verdict(benchtime::measure("  count and page model", 3,
                                   [&](int) {
                                       request();
                                       db::Connection conn = db::Connection::open(orvane::ctx.ConnectionString);
                                       db::Transaction tx(conn); // rolled back: the appraisal's work table
                                       auto l = make(conn);
                                       l->initialize();
                                       doc = l->run();
                                       rows = l->records().rowCount();
                                   }),
                1000);
        benchtime::rowsHandled(name, rows);
        std::printf("  %d pages\n", doc.pageCount());
        verdict(benchtime::measure("  written as PDF", 3,
                                   [&](int) { report::writePdf(doc, pdfOf(name)); }),
                2000);
    };
    // A list layout read on the run's connection after its count, as the window does.
    auto listed = [](std::unique_ptr<ReportListLayout> l, db::Connection& conn) -> std::unique_ptr<report::Layout> {
        conn.scalar(l->selection().countSql(), l->selection().params);
        l->useConnection(&conn);
        l->initialize();
        l->useConnection(nullptr);
        return l;
    };
    auto months = [&](const QString& from, const QString& to) {
        return [=, &all, &req] {
            req.dateFrom = from;
            req.dateTo = to;
            all();
        };
    };
    std::printf("billing month %s, pay month %s, defects to %s, purchases to %s\n", qPrintable(billing), qPrintable(payMonth),
                qPrintable(defectDay), qPrintable(purchaseDay));
    // The ageing window's request of the month's ranges.
    auto ageing = [&](const AgeingRequest& a) { return WithRanges(a, req); };
    AgeingRequest open;
    run("rpt收款明細表, a month, 未收款", months(billing, billing),
        [&](db::Connection& k) { return listed(std::make_unique<rpt收款明細表>(ageing(open)), k); });
    AgeingRequest bySales;
    bySales.bySalesperson = true;
    bySales.openOnly = false;
    run("rpt收款明細表_依業務, a month, 全部", [&] {
        months(billing, billing)();
        req.numberFrom = QStringLiteral("E0001");
        req.numberTo = QStringLiteral("zzzzzzzzzz");
    }, [&](db::Connection& k) { return listed(std::make_unique<rpt收款明細表>(ageing(bySales)), k); });
    run("rpt付款明細表, a month, 未付款", months(purchaseDay.left(5), purchaseDay.left(5)),
        [&](db::Connection& k) { return listed(std::make_unique<rpt付款明細表>(ageing({})), k); });
    run("rpt廠商應付明細, a month", months(purchaseDay.left(5) + QStringLiteral("01"), purchaseDay.left(5) + QStringLiteral("31")),
        [&](db::Connection& k) { return listed(std::make_unique<rpt廠商應付明細>(req), k); });
    run("rpt每月付款總表, a month", months(purchaseDay.left(5), purchaseDay.left(5)),
        [&](db::Connection& k) { return listed(std::make_unique<rpt每月付款總表>(req), k); });
    const PayItemCaptions captions = LoadPayItemCaptions();
    run("rpt薪資狀況表, a month", months(payMonth, payMonth),
        [&](db::Connection& k) { return listed(std::make_unique<rpt薪資狀況表>(req, captions, false), k); });
    run("rpt薪資狀況表_年報, a year", months(payMonth.left(3) + QStringLiteral("01"), payMonth.left(3) + QStringLiteral("12")),
        [&](db::Connection& k) { return listed(std::make_unique<rpt薪資狀況表>(req, captions, true), k); });
    run("rpt薪資轉帳明細, a month", [] {},
        [&](db::Connection& k) { return listed(std::make_unique<rpt薪資轉帳明細>(SalaryTransferRequest{payMonth, QString()}), k); });
    run("rpt考績審核表, a year", months(defectDay.left(3) + QStringLiteral("0101"), defectDay.left(3) + QStringLiteral("1231")),
        [&](db::Connection& k) {
            FillAppraisalTable(k, req);
            return listed(std::make_unique<rpt考績審核表>(req), k);
        });
    run("rpt錯誤記錄明細, a month, by operator", months(defectDay.left(5) + QStringLiteral("01"), defectDay.left(5) + QStringLiteral("31")),
        [&](db::Connection& k) { return listed(std::make_unique<rpt錯誤記錄明細>(req, true), k); });
    run("rpt錯誤記錄明細_依單號, a month", months(defectDay.left(5) + QStringLiteral("01"), defectDay.left(5) + QStringLiteral("31")),
        [&](db::Connection& k) { return listed(std::make_unique<rpt錯誤記錄明細>(req, false), k); });
    run("rpt壽星明細表, a month", months(payMonth.mid(3, 2) + QStringLiteral("01"), payMonth.mid(3, 2) + QStringLiteral("31")),
        [&](db::Connection& k) { return listed(std::make_unique<rpt壽星明細表>(req), k); });
    run("rpt特休明細表, 未休", [] {}, [&](db::Connection& k) { return listed(std::make_unique<rpt特休明細表>(), k); });
    return benchtime::benchExitCode();
}
