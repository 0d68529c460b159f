// The job windows on a generated data folder: the pricing window opened for a job of six
// priced lines and its save, the unpriced-jobs list of a month, the delivery note read and
// laid out, the process flow window's save, the job ticket, the production detail and the
// query panel's statements.
//   bench_jobdesk [scale] [runs]     scale of the generated volumes (1 = 200,000 jobs)
#include "bench/common/benchshop.h"
#include "bench/common/benchtime.h"
#include "bench/datagen/datagen.h"
#include "jobdesk/flow/frmflow.h"
#include "jobdesk/jobonscreen.h"
#include "jobdesk/pricing/deliverynote.h"
#include "jobdesk/pricing/frmpricing.h"
#include "jobdesk/pricing/frmunpriced.h"
#include "jobdesk/printing/jobquery.h"
#include "jobdesk/printing/jobticket.h"
#include "shared/core/exchange.h"
#include "shared/reports/rptproductiondetail.h"

#include "platform/db/db.h"
#include "platform/report/render.h"
#include "platform/ui/msgbox.h"
#include "shared/core/session/context.h"
#include "shared/core/session/startup.h"
#include "shared/recordform/program.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>

using jobdesk::flow::frm製版流程;
using jobdesk::pricing::frm製版批價作業;
using jobdesk::pricing::rpt送貨單_製版_xp;
using jobdesk::printing::rpt製版交製單;

using benchtime::measure;
using namespace orvane;
using namespace jobdesk;

// Prepares one job and takes it through the job windows, then widens to tickets, the production
// detail and the query panel. The generated data is supplemented twice, with priced lines and
// later with work periods, each through a fill connection whose transaction is committed before
// the timings that read it. The JobOnScreen record set up near the start feeds the pricing
// windows, and its receipt date also gives the month for the unpriced list and the query panel.
// Timings with a limit add to failures; the others are printed for comparison only.
int main(int argc, char** argv)
{
    // Must precede QApplication, whose constructor selects the platform plugin. Without a setting
    // from the caller the windows are drawn offscreen.
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    const double scale = argc > 1 ? std::atof(argv[1]) : 1.0;
    const int runs = argc > 2 ? std::atoi(argv[2]) : 50;
    ConnectWindowLayer();
    ui::setMsgBoxHandler([](const ui::MsgBoxRequest& r) { return r.defaultAnswer(); });

    benchtime::Shop shop;
    QElapsedTimer gen;
    gen.start();
    benchdata::generateAt(shop.fillConnectionString, benchdata::Volumes().scaled(scale));
    ctx.ConnectionString = shop.connectionString;
    SetGridColors();
    std::printf("bench_jobdesk: data scale %.2f generated in %lld ms\n", scale, gen.elapsed());
    int failures = 0;

    db::Connection c = shop.open();
    // The highest job number. The fill below starts from the same end of the order, so this job is
    // among those that get priced lines.
    const QString job = c.scalar(R"(select max("工單單號") from "製版資料")").toString();
    const db::Rows head = c.query(R"(select "客戶代號", "收件日期" from "製版資料" where "工單單號" = ?)", {job});
    // Priced lines on every job of the last tenth, six on the job timed.
    {
        // A separate connection for the bulk insert, with one transaction around it so that the
        // lines are not committed one by one.
        db::Connection fill = shop.openForFill();
        db::Transaction t(fill);
        db::Statement ins = fill.prepare(
            R"(insert into "製版批價明細" ("工單單號","序號","類別","明細","數量","單位","單價","小計") values (?, ?, 'CTP', '封面', 2, '張', 500, 1000))");
        // Newest first, so the first tenth of the rows is the last tenth of the jobs. With 200,000
        // jobs that is 20,000 jobs and 120,000 priced lines, which gives the timed job's lines a
        // table of realistic size to be found in.
        const db::Rows jobs = fill.query(R"(select "工單單號" from "製版資料" order by "工單單號" desc)");
        for (int i = 0; i < jobs.size() / 10; ++i)
            for (int l = 1; l <= 6; ++l)
                ins.exec({jobs[i].text(0), l * 5});
        t.commit();
    }
    // Stands in for the job window, which is not opened here: the pricing windows take the job's
    // number, customer, dates and tax rate from this record.
    JobOnScreen onScreen;
    onScreen.jobNumber = job;
    onScreen.customerCode = head.first().text(0);
    onScreen.receiptDate = head.first().text(1);
    onScreen.closingDay = QStringLiteral("25");
    onScreen.taxRate = 5;
    onScreen.completionDate = QStringLiteral("1151231");

    qint64 shownLines = 0;
    // Building, showing and destroying the window all fall inside the body, so the figure is for a
    // complete opening and not for a reused window.
    if (measure("pricing window opened for a job of 6 lines", std::max(5, runs / 5), [&](int) {
            frm製版批價作業 w(onScreen);
            w.show();
            // Handles the events queued by show(), so that the window's first display is included
            // in the time.
            QCoreApplication::processEvents();
            // A check on the fill above: with another number of lines the timing would not be the
            // one its label names.
            if (w.LineCount != 6)
                std::printf("unexpected line count %d\n", w.LineCount);
            shownLines += w.LineCount;
        }) > 100)
        ++failures;
    benchtime::rowsHandled("priced lines shown", shownLines);
    {
        // Built outside the timed body, so that only the save is measured and every run saves the
        // same lines again.
        frm製版批價作業 w(onScreen);
        w.show();
        QCoreApplication::processEvents();
        qint64 savedLines = 0;
        if (measure("SavePricing of 6 lines", runs, [&](int) {
                // Zero means saved. Lines are counted only then, so 50 good saves of six lines
                // report 300 and a failed one lowers the number.
                if (w.SavePricing() != 0)
                    std::printf("save failed\n");
                else
                    savedLines += w.LineCount;
            }) > 20)
            ++failures;
        benchtime::rowsHandled("priced lines saved", savedLines);
    }
    qint64 unpriced = 0, noteRows = 0, pdfRows = 0;
    // The first five characters of the receipt date are year and month: 1151217 gives the range
    // 1151201 to 1151231. Day 31 serves as the upper end for shorter months too, because the dates
    // are compared as text and no day sorts after it.
    measure("unpriced jobs of a month (query)", runs, [&](int) {
        unpriced += pricing::UnpricedJobs(c, QString(), onScreen.receiptDate.left(5) + QStringLiteral("01"),
                                          onScreen.receiptDate.left(5) + QStringLiteral("31"))
                        .rows.size();
    });
    benchtime::rowsHandled("unpriced jobs", unpriced);
    measure("delivery note: fill, read and lay out", runs, [&](int) {
        // A new report for every run, so that no run lays out rows left from the one before.
        rpt送貨單_製版_xp r;
        const report::Table rows = pricing::ReadDeliveryNoteRows(c, job);
        noteRows += rows.rowCount();
        r.取得欲列印陣列資料(rows);
        r.run();
    });
    benchtime::rowsHandled("delivery note rows", noteRows);
    // Repeats the reading and layout and adds the writing, so its distance from the timing above
    // is roughly the cost of the PDF. Each run writes to the same file name.
    measure("delivery note to PDF", std::max(5, runs / 5), [&](int) {
        rpt送貨單_製版_xp r;
        const report::Table rows = pricing::ReadDeliveryNoteRows(c, job);
        pdfRows += rows.rowCount();
        r.取得欲列印陣列資料(rows);
        report::writePdf(r.run(), shop.filePath(QStringLiteral("note.pdf")));
    });
    benchtime::rowsHandled("delivery note rows", pdfRows);
    {
        // One window serves all runs; only the changed step and the save are timed.
        frm製版流程 w(job);
        w.show();
        QCoreApplication::processEvents();
        measure("process flow save (one step changed)", runs, [&](int i) {
            w.Steps[0].內容 = QStringLiteral("描圖%1").arg(i); // a change to write every time
            w.SaveProcessFlow();
        });
        // Read back from the table once after the loop, so it shows the steps the job has at the
        // end and not a sum over the runs.
        benchtime::rowsHandled("process rows saved", c.scalar(R"(select count(*) from "製版流程" where "工單單號" = ?)", {job}).toLongLong());
    }

    // The job ticket of a job of six plate lines.
    const QString six = c.scalar(R"(select "工單單號" from "製版明細" group by "工單單號" having count(*) = 6 order by "工單單號" desc)")
                            .toString();
    // Chooses the one job found above. Having exactly six plate lines makes the ticket's size the
    // same at any scale that has such a job.
    const orvane::DocumentChoice one{orvane::DocumentChoice::Single, six, {}};
    qint64 ticketRows = 0, ticketPdfRows = 0;
    if (measure("job ticket of 6 plate lines to the document", runs, [&](int) {
            rpt製版交製單 r;
            r.setCompany(orvane::CompanyNamed(QStringLiteral("東方製版")));
            const report::Table rows = printing::ReadJobTicketRows(c, one);
            // Adds up over the runs, so the six-line ticket's rows appear multiplied by their
            // number.
            ticketRows += rows.rowCount();
            r.取得欲列印陣列資料(rows);
            r.run();
        }) > 50)
        ++failures;
    benchtime::rowsHandled("job ticket rows", ticketRows);
    // Includes reading and layout again, with a wider limit than the document alone because the
    // file is written as well.
    if (measure("job ticket of 6 plate lines to PDF", std::max(5, runs / 5), [&](int) {
            rpt製版交製單 r;
            r.setCompany(orvane::CompanyNamed(QStringLiteral("東方製版")));
            const report::Table rows = printing::ReadJobTicketRows(c, one);
            ticketPdfRows += rows.rowCount();
            r.取得欲列印陣列資料(rows);
            report::writePdf(r.run(), shop.filePath(QStringLiteral("ticket.pdf")));
        }) > 500)
        ++failures;
    benchtime::rowsHandled("job ticket rows", ticketPdfRows);

    // The production detail over 10,000 work periods of 500 jobs.
    {
        // Sets up a known amount of work: 500 jobs with 20 periods each are 10,000. The deletes
        // and inserts share one transaction, so other connections do not see the jobs with their
        // old periods gone and the new ones missing.
        db::Connection fill = shop.openForFill();
        db::Transaction t(fill);
        db::Statement ins = fill.prepare(
            R"(insert into "製版時間" ("工單單號","流程","序","內容","製作人員","開始","結束","耗時","分") values (?, '設計', ?, '排版', '王小明', ?, ?, '0時30分', 30))");
        // Takes the lowest 500 job numbers. The bounds query further down uses the same order and
        // limit and must be changed together with this one.
        const db::Rows jobs = fill.query(R"(select "工單單號" from "製版資料" order by "工單單號" limit 500)");
        // Exactly these twenty periods a job, whatever the generated folder gave them.
        for (const db::Row& j : jobs)
            fill.exec(R"(delete from "製版時間" where "工單單號" = ?)", {j.text(0)});
        // One period per day: k = 3 runs from 115/01/03-08:00 to 115/01/03-08:30, which matches
        // the 30 minutes written as a constant in the insert.
        for (const db::Row& j : jobs)
            for (int k = 1; k <= 20; ++k)
                ins.exec({j.text(0), k, QStringLiteral("115/01/%1-08:00").arg(k, 2, 10, QChar('0')),
                          QStringLiteral("115/01/%1-08:30").arg(k, 2, 10, QChar('0'))});
        t.commit();
    }
    // The report centre's ranges around those 500 jobs: their numbers and receipt dates.
    const db::Rows bounds = c.query(R"(select min("工單單號"), max("工單單號"), min("收件日期"), max("收件日期") from
        (select "工單單號", "收件日期" from "製版資料" order by "工單單號" limit 500) j)");
    PrintRequest request = PrintRequest::codes(QString(), QStringLiteral("zzzzzzzzzz"));
    // The bounds row holds the two numbers first and then the two dates. The number range is what
    // confines the detail to the 500 jobs; the dates run from their earliest to their latest
    // receipt and so drop none of them.
    request.dateFrom = bounds.first().text(2);
    request.dateTo = bounds.first().text(3);
    request.numberFrom = bounds.first().text(0);
    request.numberTo = bounds.first().text(1);
    qint64 periods = 0;
    // Gives the database's share, to be set against the query and layout timed next. The
    // production detail timings use a fixed three runs, whatever the command line asks for.
    measure("production detail of 10,000 periods: query alone", 3, [&](int) {
        // Sums the three runs, so 10,000 rows a run would be reported as 30,000.
        periods += c.query(R"(select * from "製作明細表" where "收件日期" >= ? and "收件日期" <= ? and "客戶代號" >= ? and "客戶代號" <= ?
                   and "工單單號" >= ? and "工單單號" <= ? order by "工單單號", "開始")",
                {request.dateFrom, request.dateTo, request.codeFrom, request.codeTo, request.numberFrom, request.numberTo})
                       .size();
    });
    benchtime::rowsHandled("work periods", periods);
    int pages = 0;
    if (measure("production detail of 10,000 periods: query and layout", 3, [&](int) {
            // The report gets only the request and fetches its own rows, unlike the ticket and the
            // delivery note, which are handed a table.
            rpt製作明細表 r(request);
            pages = r.run().pageCount();
        }) > 500)
        ++failures;
    benchtime::rowsHandled("pages laid out", pages);
    if (measure("production detail of 10,000 periods to PDF", 3, [&](int) {
            rpt製作明細表 r(request);
            report::writePdf(r.run(), shop.filePath(QStringLiteral("detail.pdf")));
        }) > 2000)
        ++failures;

    // The job window's query panel: the month's jobs (its opening), 客戶單號 over every job
    // (no date range) and a shift's staff within a month.
    {
        using printing::JobQueryCondition;
        // Year and month of the timed job's receipt date, so the month searched is one that has
        // jobs.
        const QString month = onScreen.receiptDate.left(5);
        const QString from = month + QStringLiteral("01"), to = month + QStringLiteral("31");
        // The second condition leaves both dates empty, which makes it the search without a date
        // range; the other two stay within the month.
        const std::pair<const char*, JobQueryCondition> queries[] = {
            {"job query: the month's jobs", {0, QString(), from, to, printing::Shift::Day}},
            {"job query: 客戶單號 over every job", {5, QStringLiteral("PO"), {}, {}, printing::Shift::Day}},
            {"job query: 中班廠務 within a month", {8, QStringLiteral("E"), from, to, printing::Shift::Middle}}};
        // The lambda below captures a name from a structured binding, which standard C++ allows
        // from C++20 on.
        for (const auto& [name, condition] : queries) {
            qint64 found = 0;
            measure(name, runs, [&](int) {
                // Building the statement is timed along with running it, as both happen for each
                // search.
                const printing::JobQuerySql q = printing::BuildJobQuerySql(condition);
                found += c.query(q.sql, q.params).size();
            });
            benchtime::rowsHandled(name, found);
        }
    }

    if (failures)
        std::printf("%d timing target(s) missed\n", failures);
    // Missed targets appear in the output only; this call does not receive their number.
    return benchtime::benchExitCode();
}
