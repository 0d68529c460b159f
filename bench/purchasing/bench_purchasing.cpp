// Purchase orders on a generated shop (takes the engine, bench/common/benchshop.h): the
// edit save of a received 10-line and 30-line order, the add save of one, the first query
// listing of the window, and two processes that save 500 received 10-line orders of one
// supply each at the same time (the stock and the numbers must come out whole).
//   bench_purchasing [scale] [runs]                           scale of the generated volumes (1 = full)
//   bench_purchasing --worker <connection string> <n> <tag>   one of the two saving processes
#include "bench/common/benchshop.h"
#include "bench/common/benchtime.h"
#include "bench/datagen/datagen.h"
#include "programs/purchdesk/frmpurchdesk.h"
#include "programs/purchdesk/purchases.h"

#include "platform/db/db.h"
#include "platform/db/val.h"
#include "platform/ui/msgbox.h"
#include "shared/core/session/context.h"
#include "shared/core/records/numbering.h"
#include "shared/core/session/startup.h"
#include "shared/recordform/program.h"

#include <QApplication>
#include <QLabel>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

using namespace purchdesk;

namespace {

// The first line of every order built here buys this supply, so all saves post into one stock row,
// and the check at the end only has to read that row.
const QString kSupply = QStringLiteral("M000001");

using benchtime::measure;

// Builds an order marked received with the given number of lines and no order number; an edit
// fills the number in afterwards. The seed changes the quantities only.
PurchaseOrder receivedOrder(int seed, int lines = 10)
{
    PurchaseOrder o;
    o.header.vendor = QStringLiteral("V00001");
    o.header.date = QStringLiteral("1151217");
    o.header.received = QStringLiteral("Y");
    o.header.kind = QStringLiteral("物料");
    for (int i = 0; i < lines; ++i) {
        // Quantities cycle through 1 to 5: seed 3 gives 4, 5, 1, 2 and so on down the lines.
        // Consecutive seeds therefore differ on every line.
        const QString q = QString::number(1 + (seed + i) % 5);
        o.lines.push_back({i == 0 ? kSupply : QStringLiteral("M%1").arg(100 + i, 6, 10, QChar(u'0')),
                           QStringLiteral("銅版紙"), q, QStringLiteral("包"), QStringLiteral("12.5"), q});
    }
    return o;
}

// One saving process: n received orders of the supply; prints "posted <sum> waited <ms>".
int worker(const QString& connectionString, int n)
{
    db::Connection c = db::Connection::open(connectionString);
    // The other process writes the same stock row at the same time, so a save must be able to wait
    // for its turn. A save that throws ends the worker with code 2, which fails the whole bench.
    c.setLockWait(60000);
    double posted = 0, longest = 0;
    QElapsedTimer t;
    for (int i = 0; i < n; ++i) {
        // The loop index is the seed, so both processes post the same amounts: 500 orders cycle 1
        // to 5 a hundred times, which makes 1500 each.
        PurchaseOrder o = receivedOrder(i);
        // An empty key together with a DrawnNumber makes this an add, with the order's number
        // drawn during the save. Two processes drawing at once is what the repeated-number check
        // tests.
        orvane::DrawnNumber drawn;
        t.start();
        try {
            SavePurchase(c, o, {}, &drawn);
        } catch (const std::exception& e) {
            std::fprintf(stderr, "save %d failed: %s\n", i, e.what());
            return 2;
        }
        // Nanoseconds to milliseconds; the time covers the whole save, including any wait for the
        // other process.
        longest = std::max(longest, double(t.nsecsElapsed()) / 1e6);
        posted += db::val(o.lines[0].quantity).toDouble();
    }
    // The parent splits this line at blanks and reads the second and fourth words, so the wording
    // and order here must match what it parses.
    std::printf("posted %.0f waited %.2f\n", posted, longest);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    // Tested before anything else, so a child process opens the parent's shop by its connection
    // string and never generates data or windows of its own.
    if (argc >= 4 && QByteArray(argv[1]) == "--worker") {
        QCoreApplication app(argc, argv);
        return worker(QString::fromLocal8Bit(argv[2]), std::atoi(argv[3]));
    }
    // Must precede the QApplication, which picks its platform when constructed; a platform set by
    // the caller is kept.
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    const double scale = argc > 1 ? std::atof(argv[1]) : 1.0;
    const int runs = argc > 2 ? std::atoi(argv[2]) : 50;
    orvane::ConnectWindowLayer();
    // Boxes are answered at once with their default, so none waits for a click in an unattended
    // run.
    ui::setMsgBoxHandler([](const ui::MsgBoxRequest& r) { return r.defaultAnswer(); });

    benchtime::Shop shop;
    QElapsedTimer gen;
    gen.start();
    benchdata::generateAt(shop.fillConnectionString, benchdata::Volumes().scaled(scale));
    // The window below is constructed without a connection argument, so the shared context has to
    // point at this shop first.
    orvane::ctx.ConnectionString = shop.connectionString;
    orvane::SetGridColors();
    std::printf("bench_purchasing: data scale %.2f generated in %lld ms\n", scale, gen.elapsed());
    int failures = 0;

    db::Connection c = shop.open();
    // The round trips stay the same whatever the number of lines.
    for (const int lines : {10, 30}) {
        const QByteArray n = QByteArray::number(lines);
        orvane::DrawnNumber drawn;
        // One untimed add gives the edit runs a stored order to work on; the save returns its
        // number.
        const QString number = SavePurchase(c, receivedOrder(0, lines), {}, &drawn);
        // The label is a temporary byte array; it lives until the whole condition is evaluated, so
        // the pointer stays valid throughout the measurement.
        if (measure(("edit save of a received " + n + "-line order").constData(), runs, [&](int i) {
                // Seed i + 1 makes the first edit differ from the order stored with seed 0, so
                // real quantity changes are saved and the stock has to follow.
                PurchaseOrder o = receivedOrder(i + 1, lines);
                o.header.number = number;
                // Passing the existing number makes this an edit; no number is drawn, hence the
                // null pointer.
                SavePurchase(c, o, number, nullptr);
            }) > 20)
            ++failures;
        benchtime::rowsHandled("order lines saved",
                               c.scalar(QStringLiteral(R"(select count(*) from "採購明細" where "採購單號" = ?)"), {number}).toLongLong());
        // Taken after the edit runs, so the difference below holds only lines stored by the adds.
        const qint64 before = c.scalar(QStringLiteral(R"(select count(*) from "採購明細")")).toLongLong();
        if (measure(("add save of a received " + n + "-line order").constData(), runs, [&](int i) {
                orvane::DrawnNumber d;
                SavePurchase(c, receivedOrder(i, lines), {}, &d);
            }) > 20)
            ++failures;
        benchtime::rowsHandled("order lines saved", c.scalar(QStringLiteral(R"(select count(*) from "採購明細")")).toLongLong() - before);
    }

    {
        frmPurchdesk w;
        w.show();
        // Start-up work finishes here, before the first sample, and so stays out of the listing
        // times.
        while (!w.firstActivationDone())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        benchtime::Samples s;
        for (int i = 0; i < std::max(5, runs / 5); ++i) {
            w.EnterAddMode(); // the next entry starts afresh, as after opening
            const benchtime::Run run;
            w.EnterQueryMode();
            run.into(s);
        }
        const double median = benchtime::report("first query listing of the window", std::move(s));
        benchtime::rowsHandled("orders listed", benchtime::countedRows(w.statusPanel(2)->text()));
        if (median > 100)
            ++failures;
    }

    // Two processes at once, each saving 500 received orders that post into one supply.
    const double before = c.scalar(QStringLiteral(R"(select "庫存" from "物料資料" where "物料代號" = ?)"), {kSupply}).toDouble();
    // The timed adds above have already stored orders; subtracting this count leaves those of the
    // two processes.
    const qint64 ordersBefore = c.scalar(QStringLiteral(R"(select count(*) from "採購資料")")).toLongLong();
    const int perProcess = 500;
    QProcess a, b;
    QElapsedTimer wall;
    wall.start();
    // Both are started before either is waited for, so that their saves overlap.
    for (QProcess* p : {&a, &b})
        p->start(QCoreApplication::applicationFilePath(),
                 {QStringLiteral("--worker"), shop.connectionString, QString::number(perProcess), QStringLiteral("x")});
    double posted = 0, longest = 0;
    for (QProcess* p : {&a, &b}) {
        p->waitForFinished(-1);
        const QString out = QString::fromLocal8Bit(p->readAllStandardOutput()).trimmed();
        const QStringList w = out.split(u' ');
        if (p->exitCode() != 0 || w.size() < 4) {
            std::printf("a saving process failed: %s %s\n", qPrintable(out), p->readAllStandardError().constData());
            return 1;
        }
        posted += w[1].toDouble();
        longest = std::max(longest, w[3].toDouble());
    }
    // Wall time from before the first start, so the saves per second include process start-up and
    // connecting.
    const double seconds = double(wall.nsecsElapsed()) / 1e9;
    const double after = c.scalar(QStringLiteral(R"(select "庫存" from "物料資料" where "物料代號" = ?)"), {kSupply}).toDouble();
    // Rows minus distinct numbers: 1000 orders with 998 different numbers would give 2.
    const int repeats = c.scalar(QStringLiteral(R"(select count(*) - count(distinct "採購單號") from "採購資料")")).toInt();
    std::printf("two processes x %d saves: %.0f saves/s, longest save %.2f ms; 庫存 %.0f -> %.0f (posted %.0f), "
                "repeated numbers %d\n",
                perProcess, 2 * perProcess / seconds, longest, before, after, posted, repeats);
    // The posted quantities are small whole numbers, so their sum is exact in a double. An update
    // lost between the processes would leave the stock below before + posted.
    if (after != before + posted || repeats != 0) {
        std::printf("FAILED: stock or numbers are not whole\n");
        return 1;
    }
    benchtime::rowsHandled("orders saved by the two processes",
                           c.scalar(QStringLiteral(R"(select count(*) from "採購資料")")).toLongLong() - ordersBefore);
    if (failures)
        std::printf("%d timing target(s) missed\n", failures);
    return benchtime::benchExitCode();
}
