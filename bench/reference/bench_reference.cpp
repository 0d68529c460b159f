// The reference-data windows: frmItemnames from construction to the newest item on screen
// over 5,000 item names (beside frmBankbook over as many banks, the figure it is held to),
// the item-name roster of every row laid out, and Markchart's load and save of 2,000 marks.
// bench_reference [rows] [marks] [runs]
#include "bench/common/benchtime.h"
#include "bench/common/windowbench.h"
#include "programs/bankbook/frmbankbook.h"
#include "programs/itemnames/frmitemnames.h"
#include "programs/itemnames/itemroster.h"
#include "programs/markchart/frmmarkchart.h"

#include "platform/db/db.h"
#include "platform/report/document.h"
#include "platform/ui/msgbox.h"
#include "schema/schema.h"
#include "shared/core/session/context.h"
#include "shared/core/exchange.h"
#include "shared/core/session/startup.h"
#include "shared/recordform/program.h"

#include <QApplication>
#include <QLineEdit>
#include <QTemporaryDir>
#include <cstdio>

using bankbook::frmBankbook;
using itemnames::frmItemnames;
using markchart::frmMarkchart;

using benchtime::measure;
using benchtime::settle;

// Fills one database, then times windows and a report against it. The bank and item windows are
// built anew in each run and waited on until their first activation is done, so the two figures
// can be compared as a ratio. Markchart instead keeps one window open and repeats load and save on
// its rows. Totals gathered during the runs go to rowsHandled, and benchExitCode supplies the
// result.
int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    const int rows = argc > 1 ? std::atoi(argv[1]) : 5000;
    const int marks = argc > 2 ? std::atoi(argv[2]) : 2000;
    const int runs = argc > 3 ? std::atoi(argv[3]) : 20;
    benchtime::WindowBench bench;
    {
        db::Connection c = bench.openForFill();
        // One transaction covers the whole fill; otherwise each insert, 12,000 at the default
        // sizes, would commit by itself. The block also ends the connection's scope before any
        // window is timed.
        db::Transaction tx(c);
        for (int i = 1; i <= rows; ++i) {
            // Zero padding makes text order agree with numeric order: 42 becomes 00042. This holds
            // up to 99,999 rows.
            const QString n = QStringLiteral("%1").arg(i, 5, 10, QLatin1Char('0'));
            c.exec(QStringLiteral(R"(insert into "銀行資料" values (?, ?, ?, ?, ?, ?))"),
                   {n, QStringLiteral("第%1商業銀行").arg(i), QStringLiteral("0123-456-%1").arg(i),
                    QStringLiteral("(02)2345-6789"), QStringLiteral("(02)2345-6790"),
                    QStringLiteral("台北市中正區重慶南路一段%1號").arg(i)});
            // The fourth value moves in quarters from 10.00 to 259.00 and repeats every 997 rows;
            // row 5 gets 11.25.
            c.exec(QStringLiteral(R"(insert into "品名資料" values (?, ?, ?, ?, ?))"),
                   {QStringLiteral("P") + n, QStringLiteral("1140117"), QStringLiteral("PS版 對開 第%1種").arg(i),
                    10.0 + (i % 997) / 4.0, QStringLiteral("備註")});
        }
        // The quotient and remainder by 6 together give each mark its own size text. Mark 13, for
        // example, becomes 2開 with 22x31.
        for (int i = 0; i < marks; ++i)
            c.exec(QStringLiteral(R"(insert into "Markchart" values (?, ?, ?))"),
                   {QStringLiteral("%1開").arg(1 << (i % 6)), QStringLiteral("%1x%2").arg(20 + i / 6).arg(30 + i % 6),
                    QStringLiteral("十字線")});
        tx.commit();
    }
    std::printf("bench_reference: %d banks and item names, %d marks, offscreen\n", rows, marks);

    qint64 banks = 0, items = 0, pages = 0;
    const double bank = measure("construct frmBankbook to newest bank shown", runs, [&](int) {
        // The window is local to the run, so the next run starts with a new one and inherits
        // nothing already loaded.
        frmBankbook w;
        w.show();
        settle([&] { return w.firstActivationDone(); });
        banks += w.CurrentKey().isEmpty() ? 0 : 1;
    });
    benchtime::rowsHandled("newest banks shown", banks);
    const double item = measure("construct frmItemnames to newest item shown", runs, [&](int) {
        frmItemnames w;
        w.show();
        settle([&] { return w.firstActivationDone(); });
        if (w.keyBox()->text().isEmpty())
            std::printf("  no item shown!\n");
        items += w.keyBox()->text().isEmpty() ? 0 : 1;
    });
    benchtime::rowsHandled("newest items shown", items);
    // Equal times print 100 %, and 6 ms against 5 ms prints 120 %. The ratio is only printed.
    std::printf("  frmItemnames / frmBankbook: %.0f %%\n", 100.0 * item / bank);

    // Uses a quarter of the runs but at least three: 20 gives 5, while 8 gives 3 instead of 2.
    measure("rpt品名名冊資料表: every row laid out", std::max(3, runs / 4), [&](int) {
        itemnames::rpt品名名冊資料表 r(orvane::PrintRequest::all());
        const report::Document d = r.run();
        pages = d.pageCount();
    });
    benchtime::rowsHandled("pages laid out", pages);

    frmMarkchart w;
    w.show();
    settle([&] { return w.firstActivationDone(); });
    measure("Markchart: load the whole table", runs, [&](int) { w.rows().load(); });
    benchtime::rowsHandled("marks loaded", w.rows().rowCount());
    // No row is edited between the two measurements, so the save works on the rows the last load
    // left.
    measure("Markchart: F8 save of the whole table", runs, [&](int) { w.rows().save(); });
    // Counts in the table through a new connection, so the figure reflects what was stored and not
    // what the window holds.
    benchtime::rowsHandled("marks saved", db::Connection::open(orvane::ctx.ConnectionString)
                                              .scalar(QStringLiteral(R"(select count(*) from "Markchart")"))
                                              .toLongLong());
    std::printf("message boxes: %d\n", bench.boxes);
    return benchtime::benchExitCode();
}
