// Quotations on a generated data folder: the edit save of a 30-line quotation, showing it
// in the window, the window's default query listing, and a range print of 200
// quotations (work-table fill, view read, layout to the page model).
//   bench_quotedesk [scale] [runs]   scale of the generated volumes (1 = full)
#include "bench/common/benchshop.h"
#include "bench/common/benchtime.h"
#include "bench/datagen/datagen.h"
#include "programs/quotedesk/frmquotedesk.h"
#include "programs/quotedesk/quotations.h"
#include "programs/quotedesk/rptquotation.h"

#include "platform/db/db.h"
#include "platform/report/document.h"
#include "platform/ui/msgbox.h"
#include "shared/core/values/clock.h"
#include "shared/core/session/context.h"
#include "shared/core/session/startup.h"
#include "shared/recordform/documentprint.h"
#include "shared/recordform/program.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QTemporaryDir>
#include <cstdio>

using namespace quotedesk;
using benchtime::measure;

namespace {

// Builds the same 30-line quotation each time except for the line texts: seed 2 makes them 內容 2 to
// 內容 31. Amounts stay consistent, 2.00 at 12.500 giving 25 a line.
Quotation thirtyLines(const QString& number, int seed)
{
    Quotation q;
    QuoteHeader& h = q.header;
    h.number = number;
    h.date = QStringLiteral("1151215");
    h.customer = QStringLiteral("C00001");
    h.name = QStringLiteral("型錄");
    h.quantity = QStringLiteral("1000");
    h.unitPrice = QStringLiteral("1.5");
    h.taxKind = QStringLiteral("外稅");
    h.won = QStringLiteral("N");
    for (int i = 0; i < 30; ++i)
        q.lines.push_back({QStringLiteral("製版"), QStringLiteral("內容 %1").arg(i + seed), QStringLiteral("2.00"),
                           QStringLiteral("張"), QStringLiteral("12.500"), QStringLiteral("25")});
    return q;
}

} // namespace

int main(int argc, char** argv)
{
    // Set before the QApplication is constructed, since the platform is chosen there; a value from
    // the environment wins over offscreen.
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    const double scale = argc > 1 ? std::atof(argv[1]) : 1.0;
    const int runs = argc > 2 ? std::atoi(argv[2]) : 50;
    orvane::ConnectWindowLayer();
    ui::setMsgBoxHandler([](const ui::MsgBoxRequest& r) { return r.defaultAnswer(); });

    benchtime::Shop shop;
    QElapsedTimer gen;
    gen.start();
    benchdata::generateAt(shop.fillConnectionString, benchdata::Volumes().scaled(scale));
    // frmQuotedesk takes no connection when constructed, so the context must name this shop
    // beforehand.
    orvane::ctx.ConnectionString = shop.connectionString;
    orvane::SetGridColors();
    std::printf("bench_quotedesk: data scale %.2f generated in %lld ms\n", scale, gen.elapsed());
    int failures = 0;

    db::Connection c = shop.open();
    // The bench fixes this number itself instead of drawing one, so the insert, the edits and the
    // window all refer to the same quotation.
    const QString number = QStringLiteral("115129999");
    {
        db::Transaction tx(c);
        // True with an empty old key inserts; the timed runs pass false and the stored number to
        // edit. The caller owns the transaction, so nothing is kept without the commit.
        WriteQuotation(c, thirtyLines(number, 0), true, QString());
        tx.commit();
    }
    // Each run has a transaction of its own, and the commit lies inside the timed part, so the
    // target covers the full cost of a save.
    if (measure("edit save of a 30-line quotation", runs, [&](int i) {
            db::Transaction tx(c);
            WriteQuotation(c, thirtyLines(number, i), false, number);
            tx.commit();
        }) > 20)
        ++failures;
    const qint64 lines = c.scalar(QStringLiteral(R"(select count(*) from "報價明細" where "報價單號" = ?)"), {number}).toLongLong();
    benchtime::rowsHandled("quotation lines saved", lines);

    {
        // The generated shop's today is the machine's: the default date range lists its last
        // three months of quotations.
        frmQuotedesk w;
        w.show();
        // Waits for the window's first activation, which would otherwise be counted in the first
        // showing.
        benchtime::settle([&] { return w.firstActivationDone(); });
        if (measure("showing the 30-line quotation", runs, [&](int) { w.ShowRecordByKey(number); }) > 30)
            ++failures;
        // The lines count as handled only if the window really ended on this quotation; otherwise
        // 0 is reported.
        benchtime::rowsHandled("quotation shown", w.CurrentKey() == number ? lines : 0);
        benchtime::Samples listings;
        // A fifth of the runs but at least five: 50 runs give 10 listings, 10 runs give 5.
        for (int i = 0; i < std::max(5, runs / 5); ++i) {
            w.EnterEditMode(); // the next entry starts from the defaults
            // The clock starts after the switch to edit mode, so only entering query mode is
            // timed.
            const benchtime::Run run;
            w.EnterQueryMode();
            run.into(listings);
        }
        const double median = benchtime::report("default query listing", std::move(listings));
        benchtime::rowsHandled("quotations listed", benchtime::countedRows(w.statusPanel(2)->text()));
        if (median > 200)
            ++failures;
    }

    // 200 quotations from the middle of the numbers.
    const db::Rows keys = c.query(QStringLiteral(R"(select "報價單號" from "報價資料" order by "報價單號" limit 200 offset ?)"),
                                  {qint64(c.scalar(QStringLiteral(R"(select count(*) from "報價資料")")).toLongLong() / 2)});
    // The first and last key become the ends of the printed range. There is at least one key,
    // because the quotation saved above exists and half the count, rounded down, is always a
    // smaller offset than the count: 1,000 quotations start at the 501st.
    const QString from = keys.first().text(0), to = keys[keys.size() - 1].text(0);
    int pages = 0;
    qint64 read = 0;
    if (measure("range print of 200 quotations", std::max(3, runs / 10), [&](int) {
            // Reading is timed along with the layout, and each run builds a new report, which
            // needs its rows before run().
            const report::Table rows = orvane::ReadDocumentRows(
                c, QuotePrintSpec(), {orvane::DocumentChoice::Range, from, to});
            // Rows add up over all runs, while pages keeps the last run's count.
            read += rows.rowCount();
            rpt報價單 r;
            r.取得欲列印陣列資料(rows);
            pages = r.run().pageCount();
        }) > 3000)
        ++failures;
    std::printf("  (%d quotations)\n", int(keys.size()));
    benchtime::rowsHandled("quotation rows read", read);
    benchtime::rowsHandled("pages laid out", pages);
    // Unlike a mere printed notice, a missed target here makes the exit code 1, as does a non-zero
    // benchExitCode.
    return failures == 0 && benchtime::benchExitCode() == 0 ? 0 : 1;
}
