// The invoice registers on a generated data folder (100,000 invoices in each): the add
// save and the rename save of the vendor register, one Page Down with its display, the
// default query listing of both, and a list of 5,000 invoices laid out.
//   bench_invoiceregisters [scale] [runs]
#include "bench/common/benchshop.h"
#include "bench/common/benchtime.h"
#include "bench/datagen/datagen.h"
#include "shared/invoiceregister/invoiceregister.h"
#include "shared/invoiceregister/rptinvoicelist.h"

#include "platform/db/db.h"
#include "platform/report/document.h"
#include "platform/ui/msgbox.h"
#include "shared/core/exchange.h"
#include "shared/core/session/context.h"
#include "shared/core/session/startup.h"
#include "shared/core/values/clock.h"
#include "shared/recordform/program.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <cstdio>

using benchtime::measure;
using orvane::InvoiceRegisterForm;

// Times the invoice register window by setting its fields and calling its own save, move and mode
// methods, then times the list report. The first block is a chain: the add saves create numbers
// beginning with ZX, the rename saves turn those same rows into ZY, and Page Down then walks from
// an invoice in the middle of the data. The same window is then opened once for vendors and once
// for customers to time the query listing. Saves are checked against the table afterwards, since a
// quick save that stored nothing would look like a good result.
int main(int argc, char** argv)
{
    // Qt reads this when QApplication is constructed, so it has to come first. A platform chosen
    // by the caller wins over offscreen.
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    const double scale = argc > 1 ? std::atof(argv[1]) : 1.0;
    const int runs = argc > 2 ? std::atoi(argv[2]) : 30;
    orvane::ConnectWindowLayer();
    int boxes = 0;
    // Counts the boxes as well as answering them. The total printed at the end shows whether the
    // timed work ran into messages, which would also be part of the timings.
    ui::setMsgBoxHandler([&boxes](const ui::MsgBoxRequest& r) {
        ++boxes;
        return r.defaultAnswer();
    });
    // The generated invoices run to 114/12; "today" in its middle.
    orvane::SetFixedNow(QDateTime(QDate(2025, 12, 15), QTime(10, 0)));

    benchtime::Shop shop;
    QElapsedTimer gen;
    gen.start();
    benchdata::generateAt(shop.fillConnectionString, benchdata::Volumes().scaled(scale));
    orvane::ctx.ConnectionString = shop.connectionString;
    orvane::SetGridColors();
    std::printf("bench_invoiceregisters: data scale %.2f generated in %lld ms\n", scale, gen.elapsed());
    int failures = 0;
    db::Connection c = shop.open();
    // Queries the table anew at each call, so it can be used before and after the saves.
    auto invoices = [&] { return c.scalar(QStringLiteral(R"(select count(*) from "Vendinvoice")")).toInt(); };

    {
        InvoiceRegisterForm w(orvane::VendorInvoiceNames());
        w.show();
        benchtime::settle([&] { return w.firstActivationDone(); });
        const int before = invoices();
        if (measure("add save of a vendor invoice", runs, [&](int i) {
                // Padded to eight digits, so run 7 enters ZX00000007. Every run index gives its
                // own number, and the rename below finds the rows again by building the same text.
                w.txt發票號碼->setText(QStringLiteral("ZX%1").arg(i, 8, 10, QChar(u'0')));
                w.txt發票日期->setText(QStringLiteral("1141215"));
                w.txtCode->setText(QStringLiteral("V00001"));
                w.lblName->setText(QStringLiteral("光明"));
                w.txt金額->setText(QStringLiteral("1000"));
                w.SaveRecord();
            }) > 10)
            ++failures;
        // Compares with the count taken before the loop, so generated invoices do not hide a save
        // that was turned down.
        if (invoices() != before + runs)
            std::printf("  the add saves stored %d of %d invoices\n", invoices() - before, runs);
        benchtime::rowsHandled("invoices saved", invoices() - before);

        // (No generated number begins with ZX or ZY.)
        // A rename of an invoice on screen: the old row goes, the new one comes, the first
        // invoice of the date order is shown.
        if (measure("rename save of a vendor invoice", runs, [&](int i) {
                // The order matters: the stored invoice must be on screen and its key unlocked
                // before the new number is typed, so that the save replaces ZX00000007 with
                // ZY00000007 instead of adding a second invoice.
                w.ShowRecordByKey(QStringLiteral("ZX%1").arg(i, 8, 10, QChar(u'0')));
                w.UnlockKeyForRename();
                w.txt發票號碼->setText(QStringLiteral("ZY%1").arg(i, 8, 10, QChar(u'0')));
                w.SaveRecord();
            }) > 10)
            ++failures;
        // The half-open range takes in every number that starts with ZY, such as ZY00000007, and
        // stops before ZZ.
        const qint64 renamed =
            c.scalar(QStringLiteral(R"(select count(*) from "Vendinvoice" where "發票號碼" >= 'ZY' and "發票號碼" < 'ZZ')")).toLongLong();
        if (renamed != runs)
            std::printf("  the renames did not all go through\n");
        benchtime::rowsHandled("invoices renamed", renamed);

        // Starts at 15 March of year 110, well inside the data, so that the 90 steps of a default
        // run have following invoices to move to.
        const QString middle =
            c.scalar(QStringLiteral(R"(select "發票號碼" from "Vendinvoice" where "發票日期" = '1100315' order by "發票號碼" limit 1)"))
                .toString();
        w.ShowRecordByKey(middle);
        qint64 shown = 0;
        if (measure("one Page Down with its display", runs * 3, [&](int) {
                const QString before = w.CurrentKey();
                w.MoveNextRecord();
                // Counts a step only if the key changed, so a Page Down that stays on the same
                // invoice does not pass for a displayed one.
                shown += w.CurrentKey() != before ? 1 : 0;
            }) > 5)
            ++failures;
        benchtime::rowsHandled("invoices shown", shown);
    }

    // The list holds pointers because an initializer list copies its elements; this way the name
    // sets themselves are used.
    for (const orvane::InvoiceRegisterNames* n : {&orvane::VendorInvoiceNames(), &orvane::CustomerInvoiceNames()}) {
        InvoiceRegisterForm w(*n);
        w.show();
        benchtime::settle([&] { return w.firstActivationDone(); });
        // Kept in a variable so that the bytes behind constData() live until measure() has
        // returned.
        const QByteArray what = QStringLiteral("default query listing, %1").arg(n->program).toUtf8();
        if (measure(what.constData(), std::max(5, runs / 3), [&](int) {
                w.EnterAddMode(); // the next entry starts from the defaults
                w.EnterQueryMode();
            }) > 100)
            ++failures;
        benchtime::rowsHandled("invoices listed", benchtime::countedRows(w.statusPanel(2)->text()));
        // Where the time goes: the add mode alone.
        measure("  of it the add mode alone", std::max(5, runs / 3), [&](int) { w.EnterAddMode(); });
    }

    {
        // The first 5,000 invoices of 113 by date.
        const db::Rows first = c.query(QStringLiteral(R"(select "發票日期" from "Vendinvoice" where "發票日期" >= '1130101')"
                                                      R"( order by "發票日期", "發票號碼" limit 5000)"));
        // The upper bound sorts after codes such as V00001 in plain character order, which leaves
        // the dates below to limit the list.
        orvane::PrintRequest request = orvane::PrintRequest::codes(QString(), QStringLiteral("zzzzzzzzzz"));
        request.dateFrom = QStringLiteral("1130101");
        // The range ends with the whole day of the last row fetched. Further invoices of that day
        // are included too, so the layout can hold a few more than 5,000.
        request.dateTo = first[first.size() - 1].text(0);
        int pages = 0, lines = 0;
        if (measure("5,000 vendor invoices laid out", std::max(3, runs / 10), [&](int) {
                orvane::InvoiceListLayout r(request, orvane::VendorInvoiceNames());
                r.setCompany(orvane::CompanyNamed(QStringLiteral("東方製版")));
                const report::Document doc = r.run();
                pages = doc.pageCount();
                // Set back to zero in every run so that the reported number is one document's
                // invoices and not the sum of the runs.
                lines = 0;
                for (const report::Page& p : doc.pages)
                    lines += int(p.itemsNamed(QStringLiteral("txt發票號碼")).size());
            }) > 2000)
            ++failures;
        benchtime::rowsHandled("invoices laid out", lines);
        benchtime::rowsHandled("pages laid out", pages);
    }

    std::printf("%d message boxes answered\n", boxes);
    if (failures)
        std::printf("%d timing target(s) missed\n", failures);
    // The message box count and the missed targets are printed only and do not enter this call.
    return benchtime::benchExitCode();
}
