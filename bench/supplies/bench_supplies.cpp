// Supplies stock on a generated data folder (its 5,000 supplies) with 100,000 receipts and
// issues added: Supplyin's add and edit save with posting, a navigation step with its
// display, the default query listing, two processes each saving 500 receipts and 500
// issues of one item at once (exit 1 unless 庫存 = start + receipts − issues and no number
// repeats), and a 5,000-row issue list laid out.
//   bench_supplies [scale] [runs]
#include "bench/common/benchshop.h"
#include "bench/common/benchtime.h"
#include "bench/common/stockbench.h"
#include "bench/common/windowbench.h"
#include "bench/datagen/datagen.h"

#include "platform/db/db.h"
#include "platform/grid/listgrid.h"
#include "platform/report/document.h"
#include "programs/supplyin/frmsupplyin.h"
#include "programs/supplyout/frmsupplyout.h"
#include "shared/core/exchange.h"
#include "shared/core/session/context.h"
#include "shared/core/session/startup.h"
#include "shared/core/values/clock.h"
#include "shared/recordform/program.h"
#include "shared/stockdocs/movementstore.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QProcess>
#include <cstdio>

using benchtime::measure;

namespace {

// findChild gives null when the window has no QLineEdit of that object name, and the callers below
// use the result without a check, so a renamed box on the form must be renamed here too.
QLineEdit* box(QWidget& w, const char* name)
{
    return w.findChild<QLineEdit*>(QString::fromUtf8(name));
}

// 50,000 receipts and 50,000 issues over the items of 2026; the first 5,000 issues in December.
void addMovements(db::Connection& c, const QStringList& codes)
{
    // One transaction covers all 100,000 inserts, so there is a single commit and an exception
    // part-way leaves none of the rows behind.
    db::Transaction tx(c);
    // Both tables get the same run of numbers; that is no clash, because receipts and issues are
    // kept in separate tables with their own key columns.
    for (const orvane::MovementTable* t : {&orvane::SupplyReceipts(), &orvane::SupplyIssues()}) {
        const QString sql = QStringLiteral("insert into %1 (%2, %3, \"物料代號\", \"物料名稱\", %4, %5, \"單位\", \"備註\") values (?, ?, ?, ?, ?, ?, '罐', '')")
                                .arg(db::q(t->table), db::q(t->keyColumn), db::q(t->dateColumn), db::q(t->quantityColumn),
                                     db::q(t->postedColumn));
        for (int i = 0; i < 50000; ++i) {
            // The first 5,000 rows go to December and the other 45,000 cycle through January to
            // November, so December's issues have a known number for the list laid out at the end
            // of main.
            const int month = i < 5000 ? 12 : 1 + i % 11;
            // Serials above the generated shop's own documents of the month.
            const int serial = 4000 + (i < 5000 ? i + 1 : (i - 5000) / 11 + 1);
            const QString number = QStringLiteral("115%1%2").arg(month, 2, 10, QChar(u'0')).arg(serial, 4, 10, QChar(u'0'));
            // Days run from 1 to 28, which every month has.
            const QString date = QStringLiteral("115%1%2").arg(month, 2, 10, QChar(u'0')).arg(1 + i % 28, 2, 10, QChar(u'0'));
            const QString code = codes[i % codes.size()];
            // The quantity and the posted column get the same value, 1 to 7, as in a document
            // whose posting is done. The insert itself touches the movement table and not 庫存.
            c.exec(sql, {number,
                         date, code, QStringLiteral("物料 ") + code, 1 + i % 7, 1 + i % 7});
        }
    }
    tx.commit();
}

// One saving process: n receipts and n issues of the item, each in its own transaction
// with its number drawn there; prints "posted <receipts − issues>".
int worker(const QString& connection, const QString& code, int n, int seed)
{
    db::Connection c = db::Connection::open(connection);
    double posted = 0;
    try {
        for (int i = 0; i < n; ++i) {
            for (const orvane::MovementTable* t : {&orvane::SupplyReceipts(), &orvane::SupplyIssues()}) {
                // The quantities depend on seed and i, so receipts (1 to 5) and issues (1 to 3) do
                // not simply cancel out. With seed 1 the first pairs are 2 and 2, 3 and 3, then 4
                // and 1, which adds 3 to the posted sum.
                const double q = t->sign > 0 ? 1 + (seed + i) % 5 : 1 + (seed + i) % 3;
                db::Transaction tx(c);
                // The number is drawn inside the transaction that saves the document, so drawing
                // and saving commit or roll back together while the other process does the same.
                const QString number = orvane::NextDocumentNumber(c, t->numbering);
                orvane::SaveMovement(c, *t, {},
                                     {{t->keyColumn, number}, {t->dateColumn, QStringLiteral("1160115")}, {t->codeColumn, code},
                                      {QStringLiteral("物料名稱"), QStringLiteral("油墨")}, {t->quantityColumn, q},
                                      {QStringLiteral("單位"), QStringLiteral("罐")}, {QStringLiteral("備註"), QString()}});
                tx.commit();
                // Added after the commit, so the printed sum covers stored documents and nothing
                // that was rolled back.
                posted += t->sign * q;
            }
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "save failed: %s\n", e.what());
        return 2;
    }
    std::printf("posted %.0f\n", posted);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    // The bench starts its own executable again for the two-process test. The arguments after
    // --worker are the connection string, the item code, the count and the seed, in the order of
    // the list built further down; this branch creates no window.
    if (argc >= 6 && QByteArray(argv[1]) == "--worker") {
        QCoreApplication app(argc, argv);
        // Same fixed day as the parent process, and the day written in the worker's documents:
        // 1160115 is 15 January 2027, year 116 being 2027.
        orvane::SetFixedNow(QDateTime(QDate(2027, 1, 15), QTime(10, 0)));
        return worker(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]), std::atoi(argv[4]), std::atoi(argv[5]));
    }
    // Qt reads this variable when the application object is built, so it has to be set first. A
    // platform chosen by the caller is kept.
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    const double scale = argc > 1 ? std::atof(argv[1]) : 1.0;
    const int runs = argc > 2 ? std::atoi(argv[2]) : 30;
    orvane::ConnectWindowLayer();
    benchtime::answerQuestionsYes();
    orvane::SetFixedNow(QDateTime(QDate(2027, 1, 15), QTime(10, 0)));

    benchtime::Shop shop;
    QElapsedTimer gen;
    gen.start();
    const benchdata::Volumes volumes = benchdata::Volumes().scaled(scale);
    benchdata::generateAt(shop.fillConnectionString, volumes);
    db::Connection c = shop.open();
    QStringList codes;
    for (const db::Row& r : c.query(R"(select "物料代號" from "物料資料" order by "物料代號")"))
        codes << r.text(0);
    // Without this exit addMovements would take a remainder by zero and front() would be called on
    // an empty list.
    if (codes.isEmpty()) {
        std::printf("no supplies generated\n");
        return 1;
    }
    addMovements(c, codes);
    const QString item = codes.front();
    orvane::ctx.ConnectionString = shop.connectionString;
    orvane::SetGridColors();
    std::printf("bench_supplies: data scale %.2f (%lld supplies) generated in %lld ms\n", scale, qlonglong(codes.size()),
                gen.elapsed());
    int failures = 0;

    {
        supplyin::frmSupplyin w;
        w.show();
        benchtime::settle([&] { return w.firstActivationDone(); });
        w.EnterAddMode();
        // Counted around the timed saves, so the line below reports receipts that reached the
        // table, not calls made.
        const qint64 before = c.scalar(R"(select count(*) from "物料入庫資料")").toLongLong();
        if (measure("receipt add save with posting", runs, [&](int i) {
                box(w, "txt物料代號")->setText(item);
                box(w, "txt入庫數量")->setText(QString::number(1 + i % 9));
                w.SaveRecord();
            }) > 20)
            ++failures;
        benchtime::rowsHandled("receipts saved", c.scalar(R"(select count(*) from "物料入庫資料")").toLongLong() - before);
        w.EnterEditMode();
        qint64 edited = 0;
        // Each run enters a different quantity from the run before (2, 3, up to 10, then 2 again),
        // so repeated saves have a change to post. The check query is inside the timed body and
        // its time counts against the limit.
        if (measure("receipt edit save with posting", runs, [&](int i) {
                box(w, "txt入庫數量")->setText(QString::number(2 + i % 9));
                w.SaveRecord();
                // A save counts when the current receipt's 原入庫數量 equals the quantity just entered,
                // which shows that the posted amount was updated too.
                edited += c.scalar(R"(select count(*) from "物料入庫資料" where "入庫單號" = ? and "原入庫數量" = ?)",
                                   {w.CurrentKey(), 2 + i % 9}).toLongLong();
            }) > 20)
            ++failures;
        benchtime::rowsHandled("receipts saved", edited);
        w.MoveFirstRecord();
        qint64 shown = 0;
        if (measure("navigation step with display", runs, [&](int) {
                const QString before = w.CurrentKey();
                w.MoveNextRecord();
                // A step that leaves the key unchanged is not counted, so standing still at the
                // last record would show up as a lower figure.
                shown += w.CurrentKey() != before ? 1 : 0;
            }) > 30)
            ++failures;
        benchtime::rowsHandled("receipts shown", shown);
        // The window shows no count: the rows are those its list holds.
        qint64 listed = 0;
        if (measure("default query listing", runs, [&](int) {
                w.EnterQueryMode();
                listed = w.resultList() ? w.resultList()->rowCount() : 0;
                // Going back to edit mode makes the next run enter query mode afresh.
                w.EnterEditMode();
            }) > 100)
            ++failures;
        benchtime::rowsHandled("receipts listed", listed);
    }

    // Two processes at once, each saving 500 receipts and 500 issues of one item.
    {
        const int perProcess = 500;
        // Each process saves 2 × 500 = 1,000 documents. The stock is read through a callback
        // because its value is needed at more than one moment, and the query gives 0 when neither
        // table holds a repeated number.
        const bool whole = benchtime::twoSavingProcesses(
            c, [&](int seed) { return QStringList{QStringLiteral("--worker"), shop.connectionString, item, QString::number(perProcess), QString::number(seed)}; }, 2 * perProcess,
            [&] { return c.scalar(R"(select "庫存" from "物料資料" where "物料代號" = ?)", {item}).toDouble(); },
            QStringLiteral(R"sql(select (select count(*) - count(distinct "入庫單號") from "物料入庫資料")
                                     + (select count(*) - count(distinct "出庫單號") from "物料出庫資料"))sql"),
            "500 receipts and 500 issues");
        // A wrong stock or a repeated number ends the bench here with 1, whereas a missed time is
        // merely counted.
        if (!whole)
            return 1;
    }

    // December's 5,000 issues laid out.
    {
        // The dates do the selecting: they take in all 5,000 December issues of addMovements,
        // which lie on days 1 to 28.
        orvane::PrintRequest request = orvane::PrintRequest::codes(QString(), QString(15, u'z'));
        request.dateFrom = QStringLiteral("1151201");
        request.dateTo = QStringLiteral("1151231");
        int pages = 0;
        // Runs a tenth as often as the other measurements but at least three times: 30 runs give
        // 3, 100 give 10.
        if (measure("a 5,000-row issue list laid out", std::max(3, runs / 10), [&](int) {
                supplyout::rpt物料出庫明細表 list(request);
                list.setCompany(orvane::CompanyNamed(QStringLiteral("大華製版有限公司")));
                pages = int(list.run().pages.size());
            }) > 3000)
            ++failures;
        benchtime::rowsHandled("pages laid out", pages);
    }

    // The count is printed here and is not passed on; the exit code is whatever benchExitCode()
    // returns.
    if (failures)
        std::printf("%d timing target(s) missed\n", failures);
    return benchtime::benchExitCode();
}
