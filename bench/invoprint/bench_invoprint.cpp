// Uniform invoices on a generated data folder (60 periods of two rolls, 50,000 invoices of
// 1-4 lines, 200,000 jobs): the proposal and add save of a 4-line invoice, the query panel's
// default listing, the fill of the lines from the monthly billing, and a 500-invoice range
// read through the work table and laid out.
//   bench_invoprint [scale] [runs]
#include "bench/common/benchshop.h"
#include "bench/common/benchtime.h"
#include "bench/datagen/datagen.h"
#include "programs/invoprint/frminvoprint.h"
#include "programs/invoprint/invoices.h"
#include "programs/invoprint/rptinvoprint.h"

#include "platform/db/db.h"
#include "platform/report/document.h"
#include "platform/ui/msgbox.h"
#include "shared/core/session/context.h"
#include "shared/core/session/startup.h"
#include "shared/recordform/program.h"

#include <cstdio>
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>

using namespace invoprint;
using benchtime::measure;

// Times the path of an invoice from entry to paper: numbering and saving it, listing it in the
// window, filling its lines from the monthly billing, and reading and laying out a range. The
// first and last steps call the data functions directly; the listing goes through the window, and
// the billing fill through InvoiceLines on a bare grid. All of them work on one generated
// database, so the invoices saved first are already there when the range is chosen. Each figure
// over its limit adds to failures.
int main(int argc, char** argv)
{
    // Set before QApplication exists, since the platform plugin is loaded in its constructor. An
    // existing non-empty setting is left as it is.
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    // Line buffering makes each result appear as soon as it is printed, also when the output goes
    // to a pipe or file. It has to be set before anything is written to stdout.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    const double scale = argc > 1 ? std::atof(argv[1]) : 1.0;
    const int runs = argc > 2 ? std::atoi(argv[2]) : 50;
    orvane::ConnectWindowLayer();
    ui::setMsgBoxHandler([](const ui::MsgBoxRequest& r) { return r.defaultAnswer(); });

    benchtime::Shop shop;
    QElapsedTimer gen;
    gen.start();
    benchdata::generateAt(shop.fillConnectionString, benchdata::Volumes().scaled(scale));
    orvane::ctx.ConnectionString = shop.connectionString;
    orvane::SetGridColors();
    std::printf("bench_invoprint: data scale %.2f generated in %lld ms\n", scale, gen.elapsed());
    int failures = 0;

    db::Connection c = shop.open();
    // Adds a company card only when the table is empty, so a generated one is neither replaced nor
    // doubled.
    if (c.scalar(R"(select count(*) from "Companycard")").toInt() == 0)
        c.exec(R"(insert into "Companycard" ("公司名稱","公司地址","電話","傳真","統一編號") values ('東方製版','台北市','02-9999','02-8888','11223344'))");
    const QString period = c.scalar(R"(select max("發票月份") from "Invoicemonths")").toString();
    const qint64 linesBefore = c.scalar(R"(select count(*) from "發票明細")").toLongLong();
    if (measure("proposal + add save of a 4-line invoice", runs, [&](int) {
            Invoice inv;
            // Asked for inside the timed body, after the previous run's invoice has been saved, so
            // the proposal is made against a table that grows by one invoice per run.
            inv.number = NextInvoiceNumber(c, period);
            inv.period = period;
            inv.entryDate = QStringLiteral("115-12-17");
            inv.customer = QStringLiteral("C00001");
            inv.taxKind = QStringLiteral("應稅");
            inv.voided = QStringLiteral("N");
            inv.billingMonth = QStringLiteral("11512");
            for (int i = 0; i < 4; ++i)
                inv.lines.push_back({QStringLiteral("P00001"), QStringLiteral("製版費"), QStringLiteral("2"),
                                     QStringLiteral("12.5"), LineAmount(QStringLiteral("2"), QStringLiteral("12.5"))});
            // Has to agree with the lines above: 2 times 12.5 is 25, and four lines make 100. The
            // total is set by hand, so a change to quantity, price or number of lines needs a
            // change here.
            inv.total = 100 * orvane::kMoneyUnit;
            // Needs the total and the tax kind, so both are filled in first.
            const InvoiceTax t = ComputeInvoiceTax(inv.total, inv.taxKind);
            inv.tax = t.tax;
            inv.grand = t.grand;
            SaveInvoice(c, inv, true, {});
        }) > 20)
        ++failures;
    // Counts lines, not invoices: 50 runs of four lines should show 200.
    benchtime::rowsHandled("invoice lines saved", c.scalar(R"(select count(*) from "發票明細")").toLongLong() - linesBefore);

    {
        frmInvoprint w;
        w.show();
        benchtime::settle([&] { return w.firstActivationDone(); });
        QString rows;
        if (measure("default query listing of the window", std::max(5, runs / 5), [&](int) {
                w.EnterAddMode(); // the panel is reset as after an add
                w.EnterQueryMode();
                // Only the panel's text is taken in the timed body; the number is read out of it
                // afterwards.
                rows = w.statusPanel(2)->text();
            }) > 100)
            ++failures;
        benchtime::rowsHandled("invoices listed", benchtime::countedRows(rows));
    }

    {
        // The customer with the most billed months' jobs of one month.
        const db::Rows pick = c.query(
            R"(select "客戶代號", "請款年月" from "製版資料" where "請款年月" <> '' group by "客戶代號", "請款年月" order by count(*) desc limit 1)");
        // One customer and month, chosen as the pair with the most jobs, which makes this the
        // heaviest billing fill in the data.
        const QString customer = pick.first().text(0), month = pick.first().text(1);
        grid::SheetGrid grid;
        QPushButton del, help;
        // Works on the grid and buttons through pointers. They are declared before it and so are
        // destroyed after it.
        InvoiceLines lines(&grid, &del, &help, nullptr);
        bool found = false;
        if (measure("billing fill over the jobs", runs, [&](int) { found = lines.FillLinesFromMonthlyBilling(customer, month); }) > 100)
            ++failures;
        std::printf("  (%s %s)\n", qPrintable(customer), qPrintable(month));
        // Reports 1 if the last run found billing to fill from and 0 if not; it is no count of
        // lines.
        benchtime::rowsHandled("billing lines filled", found ? 1 : 0);
    }

    {
        const QStringList all = ChosenInvoices(c, {InvoiceChoice::All, {}, {}});
        const int at = std::max(0, int(all.size()) / 2);
        // Takes 500 invoices from the middle, both ends included: of 50,050 the positions 25,025
        // to 25,524. With only 300 the end is held at position 299, giving 150. On an empty list
        // value() returns an empty string instead of reading outside it.
        const InvoiceChoice range{InvoiceChoice::Range, all.value(at), all.value(std::min(int(all.size()) - 1, at + 499))};
        int pages = 0;
        qint64 read = 0;
        if (measure("500-invoice range read and laid out", std::max(3, runs / 10), [&](int) {
                const report::Table rows = orvane::ReadDocumentRows(c, InvoicePrintSpec(), DocumentChoiceOf(range));
                // Sums the rows of all runs, while pages below keeps the last run's document.
                read += rows.rowCount();
                rptInvoprint_xp r(ReadPrintGlobals(c));
                // The report is handed its rows before run(), so reading and layout are separate
                // steps here, timed together.
                r.取得欲列印陣列資料(rows);
                pages = r.run().pageCount();
            }) > 1000)
            ++failures;
        benchtime::rowsHandled("invoice rows read", read);
        benchtime::rowsHandled("pages laid out", pages);
    }

    if (failures)
        std::printf("%d timing target(s) missed\n", failures);
    return benchtime::benchExitCode();
}
