// Delivery notes and defect records on a generated data folder: the first fill of the
// plate-line lookup, the add save of a note with its plate line's mark, the default query
// listing of the defect record window, and a range of 100 delivery notes laid out.
//   bench_dispatch [scale] [runs]
#include "bench/common/benchshop.h"
#include "bench/common/benchtime.h"
#include "bench/datagen/datagen.h"
#include "programs/dispatchdesk/dispatch.h"
#include "programs/dispatchdesk/rptdeliverynote.h"
#include "programs/faultlog/frmfaultlog.h"

#include "platform/db/db.h"
#include "platform/grid/listgrid.h"
#include "platform/report/document.h"
#include "platform/ui/msgbox.h"
#include "shared/core/values/clock.h"
#include "shared/core/session/context.h"
#include "shared/core/exchange.h"
#include "shared/core/records/numbering.h"
#include "shared/core/values/rocdate.h"
#include "shared/core/session/startup.h"
#include "shared/lookups/dispatchlookup.h"
#include "shared/recordform/program.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QTemporaryDir>
#include <cstdio>

using dispatchdesk::rpt送版單;
using faultlog::frmFaultlog;

using benchtime::measure;

// Fills a database of its own, pins the clock, and times four pieces of work through the same
// windows and functions the programs use. Each block compares the figure from measure() with a
// limit in milliseconds and adds to failures when it is exceeded; the indented sub-timings carry
// no limit. After each timing a row count is reported, so a fast result over no data can be
// noticed. The shared context gets its connection string before the first window is built, and the
// note saves come before the layout that reads the same table.
int main(int argc, char** argv)
{
    // Has to run before QApplication is constructed, because Qt picks its platform plugin there. A
    // platform already set in the environment is kept; unset or empty becomes offscreen, so no
    // display is needed.
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    const double scale = argc > 1 ? std::atof(argv[1]) : 1.0;
    const int runs = argc > 2 ? std::atoi(argv[2]) : 30;
    orvane::ConnectWindowLayer();
    // Answers each message box with its default, so an unattended run does not wait for a user.
    ui::setMsgBoxHandler([](const ui::MsgBoxRequest& r) { return r.defaultAnswer(); });
    // The generated months run to 114/12; "today" in the last of them.
    orvane::SetFixedNow(QDateTime(QDate(2025, 12, 15), QTime(10, 0)));

    benchtime::Shop shop;
    QElapsedTimer gen;
    gen.start();
    benchdata::generateAt(shop.fillConnectionString, benchdata::Volumes().scaled(scale));
    orvane::ctx.ConnectionString = shop.connectionString;
    orvane::SetGridColors();
    std::printf("bench_dispatch: data scale %.2f generated in %lld ms\n", scale, gen.elapsed());
    int failures = 0;
    db::Connection c = shop.open();

    {
        int jobs = 0;
        // The window is built inside the timed body, so every run is a first fill and construction
        // is part of the figure. The default 30 runs give 10 here; fewer than 15 still give 5.
        if (measure("plate-line lookup, first fill", std::max(5, runs / 3), [&](int) {
                frm製版輔助視窗_送版 w(QString{});
                w.FillJobList(w.key());
                jobs = w.MSHFlexGrid1->rowCount();
            }) > 150)
            ++failures;
        benchtime::rowsHandled("waiting jobs listed", jobs);
        // Where the time goes: the statement alone, and a search the user types.
        qint64 fetched = 0;
        measure("  of it the job statement alone", std::max(5, runs / 3), [&](int) {
            // Adds up over all runs, unlike jobs, which keeps the count of the last run only. The
            // two reported numbers are therefore not directly comparable.
            fetched += orvane::lookup::FetchRows(c, orvane::JobListQueries(orvane::lookups::製版送版, QString())).size();
        });
        benchtime::rowsHandled("job rows fetched", fetched);
        measure("plate-line lookup filled for a month's prefix", std::max(5, runs / 3), [&](int) {
            frm製版輔助視窗_送版 w(QString{});
            // Month 12 of year 114, the month in which the clock is pinned above.
            w.FillJobList(QStringLiteral("11412"));
            jobs = w.MSHFlexGrid1->rowCount();
        });
        benchtime::rowsHandled("jobs listed", jobs);
    }

    // Add saves of a note for waiting lines of the newest jobs, each with its mark.
    const db::Rows waiting = c.query(QStringLiteral(R"(select "工單單號", "序" from "製版明細")"
                                                    R"( where "送版" = 'N' and "咬口" <> '' order by "工單單號" desc, "序" limit ?)"),
                                     {runs});
    // Counted beforehand so that the notes the generator made are left out of the number reported
    // after the saves.
    const qint64 notesBefore = c.scalar(QStringLiteral(R"(select count(*) from "送版資料")")).toLongLong();
    // Each run uses up one waiting line, so the runs are capped at the lines found: with 30 asked
    // for and 12 waiting, 12 saves are timed. Number, note and commit all lie inside the body, so
    // the cost of the commit counts.
    if (measure("add save of a note with its line's mark", std::min(runs, waiting.size()), [&](int i) {
            db::Transaction tx(c);
            dispatchdesk::Note n;
            n.number = orvane::NextDocumentNumber(c, dispatchdesk::NoteNumbering());
            n.job = waiting[i].text(0);
            n.line = waiting[i].text(1);
            n.date = orvane::TodayRoc();
            n.vendor = QStringLiteral("V00001");
            n.customer = QStringLiteral("C00001");
            dispatchdesk::WriteNote(c, n, true);
            tx.commit();
        }) > 20)
        ++failures;
    benchtime::rowsHandled("notes saved", c.scalar(QStringLiteral(R"(select count(*) from "送版資料")")).toLongLong() - notesBefore);

    {
        frmFaultlog w;
        w.show();
        // Waits for the work of the first activation, which would otherwise fall into the first
        // timed run.
        benchtime::settle([&] { return w.firstActivationDone(); });
        // Both mode changes are timed, so the figure is somewhat more than the query listing
        // alone.
        if (measure("default defect query listing", std::max(5, runs / 3), [&](int) {
                w.EnterEditMode(); // the next entry starts from the defaults
                w.EnterQueryMode();
            }) > 100)
            ++failures;
        benchtime::rowsHandled("defects listed", benchtime::countedRows(w.statusPanel(2)->text()));
    }

    {
        const db::Rows first = c.query(QStringLiteral(R"(select "單號" from "送版資料" order by "單號" limit 100)"));
        // The query is ordered, so its first and last rows bound a range of exactly the notes it
        // returned. With fewer than 100 notes the range covers them all.
        const orvane::PrintRequest request = orvane::PrintRequest::codes(first[0].text(0), first[first.size() - 1].text(0));
        int pages = 0;
        if (measure("100 delivery notes laid out", std::max(3, runs / 5), [&](int) {
                rpt送版單 r(request);
                pages = r.run().pageCount();
            }) > 500)
            ++failures;
        benchtime::rowsHandled("pages laid out", pages);
    }

    if (failures)
        std::printf("%d timing target(s) missed\n", failures);
    // Missed targets are only printed; the count is not handed to benchExitCode().
    return benchtime::benchExitCode();
}
