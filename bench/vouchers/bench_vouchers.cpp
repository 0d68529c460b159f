// Expense vouchers on a generated data folder (20,000 vouchers of 1-8 lines of each kind):
// the add and the edit save of a ten-line and a thirty-line voucher in the window, the query panel's first
// listing, and a month's detail list (about 2,000 lines) laid out.
//   bench_vouchers [scale] [runs]
#include "bench/common/benchshop.h"
#include "bench/common/benchtime.h"
#include "bench/datagen/datagen.h"

#include "platform/db/db.h"
#include "platform/grid/sheetgrid.h"
#include "platform/report/document.h"
#include "platform/ui/msgbox.h"
#include "shared/core/exchange.h"
#include "shared/core/session/context.h"
#include "shared/core/session/startup.h"
#include "shared/core/values/clock.h"
#include "shared/detailgrid/detailgrid.h"
#include "shared/recordform/program.h"
#include "shared/vouchers/rptvoucherlist.h"
#include "shared/vouchers/voucherform.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <cstdio>

using benchtime::measure;
using orvane::vouchers::ExpenseVouchers;
using orvane::vouchers::VoucherForm;

namespace {

// Lines typed into the grid as an entry leaves them.
void fillLines(VoucherForm& w, int run, int lines)
{
    for (int r = 1; r <= lines; ++r) {
        w.fml明細->setCellText(r, 1, QStringLiteral("文具用品"));
        w.fml明細->setCellText(r, 2, QString::number(100 * (r + run)));
        w.fml明細->setCellText(r, 3, QStringLiteral("員工"));
        w.fml明細->setCellText(r, 4, QStringLiteral("第%1筆").arg(r));
        w.fml明細->setCellText(r, 5, QStringLiteral("E0001"));
    }
    w.lines().setRowCount(lines);
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    const double scale = argc > 1 ? std::atof(argv[1]) : 1.0;
    const int runs = argc > 2 ? std::atoi(argv[2]) : 30;
    orvane::ConnectWindowLayer();
    // Every question answered Yes, every notice closed.
    ui::setMsgBoxHandler([](const ui::MsgBoxRequest& r) {
        return r.answers().contains(ui::Answer::Yes) ? ui::Answer::Yes : r.defaultAnswer();
    });
    // The generated vouchers run to 114/12; "today" in the last month.
    orvane::SetFixedNow(QDateTime(QDate(2025, 12, 15), QTime(10, 0)));

    benchtime::Shop shop;
    QElapsedTimer gen;
    gen.start();
    benchdata::generateAt(shop.fillConnectionString, benchdata::Volumes().scaled(scale));
    orvane::ctx.ConnectionString = shop.connectionString;
    orvane::SetGridColors();
    std::printf("bench_vouchers: data scale %.2f generated in %lld ms\n", scale, gen.elapsed());
    int failures = 0;
    db::Connection c = shop.open();

    VoucherForm w(ExpenseVouchers());
    w.show();
    benchtime::settle([&] { return w.firstActivationDone(); });

    // With ten lines and with thirty (the round trips stay the same): add saves, each
    // numbered anew, the window back in add mode afterwards; then edit saves of the newest
    // voucher, its lines rewritten each time.
    for (const int lines : {10, 30}) {
        for (const bool adding : {true, false}) {
            if (adding)
                w.EnterAddMode();
            else
                w.EnterEditMode();
            const QByteArray what =
                QByteArray(adding ? "add" : "edit") + " save of a " + QByteArray::number(lines) + "-line voucher";
            // The lines an add save stores are new rows; an edit save rewrites its voucher's.
            const QString linesTable = db::q(ExpenseVouchers().tables.lines);
            const qint64 before = c.scalar(QStringLiteral("select count(*) from %1").arg(linesTable)).toLongLong();
            qint64 rewritten = 0;
            if (measure(what.constData(), runs, [&](int i) {
                    fillLines(w, i, lines);
                    w.SaveRecord();
                    if (!adding)
                        rewritten += w.LineCount();
                }) > 20)
                ++failures;
            benchtime::rowsHandled("voucher lines saved",
                                   adding ? c.scalar(QStringLiteral("select count(*) from %1").arg(linesTable)).toLongLong() - before
                                          : rewritten);
        }
        std::printf("  (%s lines of %s)\n", qPrintable(QString::number(w.LineCount())), qPrintable(w.CurrentKey()));
    }

    // The query panel's listing: the first entry's defaults (about three months of dates,
    // newest number first); every later entry runs the same criteria again.
    {
        QString count;
        w.EnterEditMode();
        if (measure("query panel, first listing", std::max(5, runs / 3), [&](int) {
                w.EnterQueryMode();
                count = w.statusPanel(2)->text();
                w.ReturnFromPanel();
            }) > 100)
            ++failures;
        benchtime::rowsHandled("vouchers listed", benchtime::countedRows(count));
    }

    // A month of vouchers laid out: the rows read as the print panel reads them, then the list.
    {
        const orvane::PrintRequest request = orvane::PrintRequest::codes(QStringLiteral("1141101"), QStringLiteral("1141131"));
        int pages = 0, rows = 0;
        if (measure("a month's detail list laid out", std::max(3, runs / 5), [&](int) {
                orvane::vouchers::rptVoucherList r(ExpenseVouchers(), request);
                r.setCompany(orvane::CompanyNamed(QStringLiteral("大華製版有限公司")));
                const report::Table t = orvane::vouchers::ReadListRows(c, ExpenseVouchers().tables, request);
                rows = t.rowCount();
                r.取得欲列印陣列資料(t);
                pages = int(r.run().pages.size());
            }) > 2000)
            ++failures;
        benchtime::rowsHandled("voucher lines read", rows);
        benchtime::rowsHandled("pages laid out", pages);
    }

    if (failures)
        std::printf("%d timing target(s) missed\n", failures);
    return benchtime::benchExitCode();
}
