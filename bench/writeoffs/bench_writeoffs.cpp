// Receipt and payment write-offs on the generated shop (200,000 jobs, 100,000 receipt lines,
// and 10,000 payment lines added here, every item's posted amount equal to its lines'
// postings): the save, edit and delete of a ten-line document, a display and a move, the
// open items of a customer, the open-balance lookup, the default query and the list of
// 10,000 documents; then two processes each saving 400 receipts against the same ten jobs.
//   bench_writeoffs [scale] [runs]
//   bench_writeoffs --writer <connection string> <first amount>   (one of the two processes)
// Ends non-zero when a posting or a number of the two processes is wrong.
#include "bench/common/benchshop.h"
#include "bench/common/benchtime.h"
#include "bench/common/recordbench.h"
#include "bench/datagen/datagen.h"

#include "platform/db/db.h"
#include "platform/report/document.h"
#include "platform/ui/msgbox.h"
#include "shared/core/exchange.h"
#include "shared/core/session/context.h"
#include "shared/core/session/startup.h"
#include "shared/core/values/clock.h"
#include "shared/lookups/lookupqueries.h"
#include "shared/recordform/program.h"
#include "shared/writeoff/rptwriteofflist.h"
#include "shared/writeoff/writeoffform.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <cstdio>
#include <optional>

using benchtime::measure;
using namespace orvane::writeoff;

namespace {

constexpr int kWriterSaves = 400;

// The ten jobs both writers post into.
QStringList sharedJobs(db::Connection& c)
{
    QStringList out;
    for (const db::Row& r : c.query(R"(select "工單單號" from "製版資料" order by "工單單號")"))
        if (out.size() < 10)
            out << r.text(0);
    return out;
}

HeaderValues header(const QString& party, double total)
{
    HeaderValues h;
    h.insert(QStringLiteral("客戶代號"), party);
    h.insert(QStringLiteral("日期"), QStringLiteral("1141215"));
    h.insert(QStringLiteral("合計"), total);
    return h;
}

// A line on each job.
QList<WriteOffLine> tenLines(const QStringList& jobs, double amount)
{
    QList<WriteOffLine> l;
    for (const QString& j : jobs)
        l << WriteOffLine{QStringLiteral("11412"), j, 0, 0, 0, amount, 1};
    return l;
}

// One writer process: 400 receipts of ten lines, each its own transaction; prints the
// longest save in milliseconds.
int writer(const QString& connectionString, double amount)
{
    db::Connection c = db::Connection::open(connectionString);
    c.setLockWait(60000);
    const QStringList jobs = sharedJobs(c);
    double longest = 0;
    QElapsedTimer t;
    for (int i = 0; i < kWriterSaves; ++i) {
        t.start();
        db::Transaction tx(c);
        const QString n = NextWriteOffNumber(c, ReceiptTables());
        SaveWriteOff(c, ReceiptTables(), {}, n, header(QStringLiteral("C00001"), amount * 10), tenLines(jobs, amount));
        tx.commit();
        longest = std::max(longest, double(t.nsecsElapsed()) / 1e6);
    }
    std::printf("%.2f\n", longest);
    return 0;
}

// Lines and postings made consistent: every line writes off 10, every item holds the sum of
// its lines; the documents dated in December 114, the payment documents added.
void reconcile(db::Connection& c)
{
    db::Transaction tx(c);
    c.exec(R"(update "收款銷帳明細" set "請款年月" = '11412', "本次沖帳" = 10, "折讓金額" = 0, "原本次沖帳" = 10, "原折讓金額" = 0)");
    c.exec(R"(update "收款銷帳資料" set "日期" = '11412' || substr("銷帳單號", 6, 2), "合計" = 100, "現金" = 100, "收款未銷" = 0)");
    c.exec(R"(update "製版資料" set "已收金額" = (select coalesce(sum(d."原本次沖帳" + d."原折讓金額"), 0) from "收款銷帳明細" d where d."工單單號" = "製版資料"."工單單號"))");
    c.exec(R"(update "採購資料" set "已付金額" = 0)");
    const db::Rows purchases = c.query(R"(select "採購單號", "廠商代號" from "採購資料" order by "採購單號")");
    int line = 0;
    for (int d = 0; d < 1000 && line + 10 <= int(purchases.size()); ++d) {
        const QString n = QStringLiteral("1141201%1").arg(d + 1, 3, 10, QChar(u'0'));
        HeaderValues h;
        h.insert(QStringLiteral("廠商代號"), purchases[size_t(line)].text(1));
        h.insert(QStringLiteral("日期"), QStringLiteral("1141201"));
        h.insert(QStringLiteral("合計"), 100.0);
        QList<WriteOffLine> lines;
        for (int i = 0; i < 10; ++i, ++line)
            lines << WriteOffLine{QStringLiteral("11412"), purchases[size_t(line)].text(0), 0, 0, 0, 10, 0};
        SaveWriteOff(c, PaymentTables(), {}, n, h, lines);
    }
    tx.commit();
}

// Every job equals its lines' postings, and no receipt number repeats.
bool consistent(db::Connection& c)
{
    const int wrong = c.scalar(R"(select count(*) from "製版資料" j where coalesce(j."已收金額", 0) <> (select coalesce(sum(d."原本次沖帳" + d."原折讓金額"), 0) from "收款銷帳明細" d where d."工單單號" = j."工單單號"))")
                          .toInt();
    const int repeated = c.scalar(R"(select count(*) - count(distinct "銷帳單號") from "收款銷帳資料")").toInt();
    std::printf("  (%d jobs off their postings, %d numbers repeated)\n", wrong, repeated);
    return wrong == 0 && repeated == 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc > 3 && QByteArray(argv[1]) == "--writer") {
        QCoreApplication app(argc, argv);
        orvane::SetFixedNow(QDateTime(QDate(2025, 12, 15), QTime(10, 0)));
        return writer(QString::fromUtf8(argv[2]), std::atof(argv[3]));
    }
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    const double scale = argc > 1 ? std::atof(argv[1]) : 1.0;
    const int runs = argc > 2 ? std::atoi(argv[2]) : 30;
    orvane::ConnectWindowLayer();
    ui::setMsgBoxHandler([](const ui::MsgBoxRequest& r) {
        return r.answers().contains(ui::Answer::Yes) ? ui::Answer::Yes : r.defaultAnswer();
    });
    orvane::SetFixedNow(QDateTime(QDate(2025, 12, 15), QTime(10, 0))); // 1141215

    benchtime::Shop shop;
    QElapsedTimer gen;
    gen.start();
    benchdata::generateAt(shop.fillConnectionString, benchdata::Volumes().scaled(scale));
    orvane::ctx.ConnectionString = shop.connectionString;
    orvane::SetGridColors();
    db::Connection c = shop.open();
    reconcile(c);
    std::printf("bench_writeoffs: data scale %.2f generated and reconciled in %lld ms\n", scale, gen.elapsed());
    int failures = 0;
    if (!consistent(c))
        ++failures;

    const QStringList jobs = [&] {
        QStringList out;
        for (const db::Row& r : c.query(R"(select "工單單號" from "製版資料" where "客戶代號" = 'C00001' order by "工單單號")"))
            if (out.size() < 30)
                out << r.text(0);
        return out;
    }();

    // The database work of a save, an edit and a delete of a ten-line and a thirty-line
    // document, each in its own transaction as the window runs it: the round trips stay
    // the same whatever the number of lines.
    for (const int n : {10, 30}) {
        const QStringList on = jobs.mid(0, n);
        const QByteArray lines = QByteArray::number(on.size());
        QStringList numbers;
        // The lines the documents saved above hold now.
        const auto linesStored = [&] {
            qint64 stored = 0;
            for (const QString& number : numbers)
                stored += c.scalar(QStringLiteral("select count(*) from %1 where %2 = ?")
                                       .arg(db::Connection::quoteIdentifier(ReceiptTables().lines),
                                            db::Connection::quoteIdentifier(ReceiptTables().key)),
                                   {number})
                              .toLongLong();
            return stored;
        };
        if (measure(("add of a " + lines + "-line document").constData(), runs, [&](int i) {
                db::Transaction tx(c);
                const QString number = NextWriteOffNumber(c, ReceiptTables());
                SaveWriteOff(c, ReceiptTables(), {}, number, header(QStringLiteral("C00001"), 100), tenLines(on, 10 + i));
                tx.commit();
                numbers << number;
            }) > 20)
            ++failures;
        benchtime::rowsHandled("lines saved", linesStored());
        if (measure(("edit of a " + lines + "-line document").constData(), runs, [&](int i) {
                db::Transaction tx(c);
                SaveWriteOff(c, ReceiptTables(), numbers[i], numbers[i], header(QStringLiteral("C00001"), 100),
                             tenLines(on, 5));
                tx.commit();
            }) > 20)
            ++failures;
        const qint64 edited = linesStored();
        benchtime::rowsHandled("lines saved", edited);
        if (measure(("delete of a " + lines + "-line document").constData(), runs, [&](int i) {
                db::Transaction tx(c);
                DeleteWriteOff(c, ReceiptTables(), numbers[i]);
                tx.commit();
            }) > 20)
            ++failures;
        benchtime::rowsHandled("lines deleted", edited - linesStored());
    }

    WriteOffForm w(Receipts());
    w.show();
    benchtime::settle([&] { return w.firstActivationDone(); });
    const QString newest = w.CurrentKey();
    if (measure("display of a document", runs, [&](int) { w.ShowRecord(newest); }) > 20)
        ++failures;
    benchtime::rowsHandled("lines shown", w.CurrentKey() == newest ? w.LineCount() : 0);
    w.MoveLastRecord();
    qint64 moved = 0;
    if (measure("one move", runs, [&](int i) {
            const QString before = w.CurrentKey();
            if (i % 2)
                w.MoveNextRecord();
            else
                w.MovePreviousRecord();
            moved += w.CurrentKey() != before ? 1 : 0;
        }) > 5)
        ++failures;
    benchtime::rowsHandled("documents reached", moved);

    // The open items of a customer in the add mode.
    w.EnterAddMode();
    w.txtCode->setText(QStringLiteral("C00001"));
    w.lblName->setText(QStringLiteral("C00001"));
    if (measure("LoadOpenItems", runs, [&](int) { w.LoadOpenItems(); }) > 50)
        ++failures;
    benchtime::rowsHandled("open items listed", w.LineCount());

    // The clerk's ten-line receipt through the window: add mode, a customer with ten open
    // items listed, the cash spread over them, then F8 until "資料儲存完畢!" and until the
    // saved document is shown.
    {
        const QString customer =
            c.scalar(QStringLiteral(R"(select "客戶代號" from "製版未銷明細" where "客戶代號" <> 'C00001' group by "客戶代號")"
                                    R"( having count(*) >= 10 order by count(*), "客戶代號")"))
                .toString();
        {
            // Its open jobs after the first ten are closed: their totals brought down to
            // what they received.
            const db::Rows open = c.query(
                QStringLiteral(R"(select "工單單號" from "製版未銷明細" where "客戶代號" = ? order by "請款年月", "工單單號")"),
                {customer});
            db::Transaction tx(c);
            for (int i = 10; i < open.size(); ++i)
                c.exec(QStringLiteral(R"(update "製版資料" set "總計" = "已收金額" where "工單單號" = ?)"), {open[i].text(0)});
            tx.commit();
        }
        const QString name =
            c.scalar(QStringLiteral(R"(select "客戶簡稱" from "客戶資料" where "客戶代號" = ?)"), {customer}).toString();
        QLineEdit* cash = w.findChild<QLineEdit*>(QStringLiteral("txt現金"));
        benchtime::Samples toBox, toShown;
        std::optional<benchtime::Run> run;
        const ui::MsgBoxHandler answer = ui::setMsgBoxHandler([&](const ui::MsgBoxRequest& r) {
            if (r.text == u"資料儲存完畢!" && run)
                run->into(toBox);
            return r.answers().contains(ui::Answer::Yes) ? ui::Answer::Yes : r.defaultAnswer();
        });
        int lines = 0;
        for (int i = 0; i < runs && !customer.isEmpty() && cash; ++i) {
            w.EnterAddMode();
            w.txtCode->setText(customer);
            w.lblName->setText(name);
            w.LoadOpenItems();
            lines = w.LineCount();
            cash->setText(QStringLiteral("10"));
            w.RecomputeWriteOffTotals();
            w.BatchWriteOff();
            run.emplace();
            w.SaveRecord();
            run->into(toShown);
            run.reset();
        }
        ui::setMsgBoxHandler(answer);
        if (toBox.ms.size() != size_t(runs) || lines != 10) {
            std::printf("clerk's receipt: %zu of %d saves of %d lines for customer %s\n", toBox.ms.size(), runs, lines,
                        qPrintable(customer));
            ++failures;
        } else {
            if (benchtime::report("clerk's 10-line receipt, F8 to its saved notice", toBox) > 100)
                ++failures;
            benchtime::rowsHandled("receipt lines saved", qint64(toBox.ms.size()) * lines);
            if (benchtime::report("  the same, until the saved document is shown", toShown) > 100)
                ++failures;
            benchtime::rowsHandled("lines shown", w.LineCount());
        }
    }

    // The customers with an open balance, as the lookup button lists them.
    int listedParties = 0;
    if (measure("open-balance lookup, empty key", std::max(5, runs / 3), [&](int) {
            listedParties = int(orvane::lookup::FetchRows(c, orvane::lookup::QueriesFor(orvane::lookup::Kind::CustomerOpen, {})).size());
        }) > 300)
        ++failures;
    benchtime::rowsHandled("open-balance lookup", listedParties);

    if (benchtime::measureFirstListing(w, runs / 3) > 100)
        ++failures;

    {
        int pages = 0;
        if (measure("list of 10,000 documents laid out", 3, [&](int) {
                WriteOffListLayout l(Receipts(), false, orvane::PrintRequest::all());
                l.setCompany(orvane::CompanyNamed(QStringLiteral("大華製版有限公司")));
                pages = int(l.run().pages.size());
            }) > 3000)
            ++failures;
        benchtime::rowsHandled("list of documents laid out (pages)", pages);
    }

    // Two processes, 400 receipts each, against the same ten jobs.
    {
        QElapsedTimer t;
        t.start();
        QProcess a, b;
        for (auto [p, amount] : {std::pair{&a, "3"}, std::pair{&b, "5"}})
            p->start(QCoreApplication::applicationFilePath(), {QStringLiteral("--writer"), shop.connectionString, QString::fromUtf8(amount)});
        bool ok = a.waitForFinished(600000) && b.waitForFinished(600000) && a.exitCode() == 0 && b.exitCode() == 0;
        const double seconds = double(t.elapsed()) / 1000;
        std::printf("two writers, %d receipts each: %.1f saves/s, longest wait %s / %s ms\n", kWriterSaves,
                    2 * kWriterSaves / seconds, a.readAllStandardOutput().trimmed().constData(),
                    b.readAllStandardOutput().trimmed().constData());
        if (!ok || !consistent(c)) {
            std::printf("two writers: postings or numbers wrong\n");
            return 2;
        }
    }

    if (failures)
        std::printf("%d timing target(s) missed\n", failures);
    return benchtime::benchExitCode();
}
