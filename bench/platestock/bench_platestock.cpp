// Plate stock on a generated data folder (its 500 plate materials, their job plate lines and
// purchases) with 20,000 receipts and issues added: the receipt window's add and edit save,
// Platestock's edit save of a material on about 2,000 plate lines with every copy
// refreshed (back to back, at a pause, and its statements and commit apart), two
// processes each saving 500 receipts and 500 issues of one material at once (exit 1
// unless 庫存 = start + receipts − issues and no number repeats), and a 5,000-row issue
// list laid out.
//   bench_platestock [scale] [runs]
#include "bench/common/benchshop.h"
#include "bench/common/benchtime.h"
#include "bench/common/stockbench.h"
#include "bench/common/windowbench.h"
#include "bench/datagen/datagen.h"

#include "platform/db/db.h"
#include "platform/report/document.h"
#include "platform/ui/msgbox.h"
#include "programs/plateissue/frmplateissue.h"
#include "programs/platereceipt/frmplatereceipt.h"
#include "programs/platestock/frmplatestock.h"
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
#include <QThread>
#include <cstdio>

using benchtime::measure;

namespace {

const QString kPlate = QStringLiteral("P0001");

QLineEdit* box(QWidget& w, const char* name)
{
    return w.findChild<QLineEdit*>(QString::fromUtf8(name));
}

// 10,000 receipts and 10,000 issues over the materials; the first 5,000 issues in December.
void addMovements(db::Connection& c, int plates)
{
    db::Transaction tx(c);
    for (const orvane::MovementTable* t : {&orvane::PlateReceipts(), &orvane::PlateIssues()}) {
        const QString sql = QStringLiteral("insert into %1 (%2, %3, \"代號\", \"版材規格\", %4, %5, \"備註\") values (?, ?, ?, ?, ?, ?, '')")
                                .arg(db::q(t->table), db::q(t->keyColumn), db::q(t->dateColumn), db::q(t->quantityColumn),
                                     db::q(t->postedColumn));
        for (int i = 0; i < 10000; ++i) {
            const int month = i < 5000 ? 12 : 1 + i % 11;
            // Serials above the generated shop's own documents of the month.
            const QString number = QStringLiteral("114%1%2").arg(month, 2, 10, QChar(u'0')).arg(4001 + i % 5000, 4, 10, QChar(u'0'));
            const QString date = QStringLiteral("114%1%2").arg(month, 2, 10, QChar(u'0')).arg(1 + i % 28, 2, 10, QChar(u'0'));
            const int p = 1 + i % std::max(1, plates);
            c.exec(sql, {number, date, QStringLiteral("P%1").arg(p, 4, 10, QChar(u'0')), QStringLiteral("PS版 %1").arg(p),
                         1 + i % 7, 1 + i % 7});
        }
    }
    tx.commit();
}

// One saving process: n receipts and n issues of the material, each in its own transaction
// with its number drawn there; prints "posted <receipts − issues>".
int worker(const QString& connection, int n, int seed)
{
    db::Connection c = db::Connection::open(connection);
    double posted = 0;
    try {
        for (int i = 0; i < n; ++i) {
            for (const orvane::MovementTable* t : {&orvane::PlateReceipts(), &orvane::PlateIssues()}) {
                const double q = t->sign > 0 ? 1 + (seed + i) % 5 : 1 + (seed + i) % 3;
                db::Transaction tx(c);
                const QString number = orvane::NextDocumentNumber(c, t->numbering);
                orvane::SaveMovement(c, *t, {},
                                     {{t->keyColumn, number}, {t->dateColumn, QStringLiteral("1151215")}, {t->codeColumn, kPlate},
                                      {QStringLiteral("版材規格"), QStringLiteral("PS版 1")}, {t->quantityColumn, q},
                                      {QStringLiteral("備註"), QString()}});
                tx.commit();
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
    if (argc >= 5 && QByteArray(argv[1]) == "--worker") {
        QCoreApplication app(argc, argv);
        orvane::SetFixedNow(QDateTime(QDate(2026, 12, 15), QTime(10, 0)));
        return worker(QString::fromLocal8Bit(argv[2]), std::atoi(argv[3]), std::atoi(argv[4]));
    }
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    const double scale = argc > 1 ? std::atof(argv[1]) : 1.0;
    const int runs = argc > 2 ? std::atoi(argv[2]) : 30;
    orvane::ConnectWindowLayer();
    benchtime::answerQuestionsYes();
    orvane::SetFixedNow(QDateTime(QDate(2026, 12, 15), QTime(10, 0)));

    benchtime::Shop shop;
    QElapsedTimer gen;
    gen.start();
    const benchdata::Volumes volumes = benchdata::Volumes().scaled(scale);
    benchdata::generateAt(shop.fillConnectionString, volumes);
    db::Connection c = shop.open();
    addMovements(c, volumes.plates);
    // One material on 2,000 plate lines: lines of the next one join it up to that number.
    {
        const int have = c.scalar(R"(select count(*) from "製版明細" where "版材代號" = 'P0001')").toInt();
        const db::Rows last = c.query(R"(select "工單單號" from "製版明細" where "版材代號" = 'P0002' order by "工單單號" limit 1 offset ?)",
                                      {std::max(0, 2000 - have - 1)});
        if (have < 2000 && !last.empty())
            c.exec(R"(update "製版明細" set "版材代號" = 'P0001' where "版材代號" = 'P0002' and "工單單號" <= ?)",
                   {last.first().text(0)});
    }
    orvane::ctx.ConnectionString = shop.connectionString;
    orvane::SetGridColors();
    std::printf("bench_platestock: data scale %.2f generated in %lld ms\n", scale, gen.elapsed());
    int failures = 0;

    {
        platereceipt::frmPlatereceipt w;
        w.show();
        benchtime::settle([&] { return w.firstActivationDone(); });
        w.EnterAddMode();
        const qint64 before = c.scalar(R"(select count(*) from "版材入庫資料")").toLongLong();
        if (measure("receipt add save", runs, [&](int i) {
                box(w, "txt代號")->setText(kPlate);
                box(w, "txt入庫數量")->setText(QString::number(1 + i % 9));
                w.SaveRecord();
            }) > 10)
            ++failures;
        benchtime::rowsHandled("receipts saved", c.scalar(R"(select count(*) from "版材入庫資料")").toLongLong() - before);
        w.EnterEditMode();
        qint64 edited = 0;
        if (measure("receipt edit save", runs, [&](int i) {
                box(w, "txt入庫數量")->setText(QString::number(2 + i % 9));
                w.SaveRecord();
                edited += c.scalar(R"(select count(*) from "版材入庫資料" where "入庫單號" = ? and "原入庫數量" = ?)",
                                   {w.CurrentKey(), 2 + i % 9}).toLongLong();
            }) > 10)
            ++failures;
        benchtime::rowsHandled("receipts saved", edited);
    }

    {
        const int lines = c.scalar(R"(select count(*) from "製版明細" where "版材代號" = 'P0001')").toInt();
        platestock::frmPlatestock w;
        w.show();
        benchtime::settle([&] { return w.firstActivationDone(); });
        w.ShowRecordByKey(kPlate);
        if (measure("Platestock edit save, copies refreshed", runs, [&](int i) {
                box(w, "txt備註")->setText(QStringLiteral("備註%1").arg(i));
                w.SaveRecord();
            }) > (shop.server ? 30 : 20))
            ++failures;
        std::printf("  (%s)\n", qPrintable(kPlate));
        benchtime::rowsHandled("plate lines refreshed", lines);
        // Where that time goes. Saved back to back, each save meets the log of the one before
        // being folded into the file; a clerk's saves are seconds apart, so the fold is done.
        {
            benchtime::Samples paced;
            for (int i = 0; i < runs; ++i) {
                QThread::msleep(300);
                box(w, "txt備註")->setText(QStringLiteral("間隔%1").arg(i));
                const benchtime::Run run;
                w.SaveRecord();
                run.into(paced);
            }
            benchtime::report("  the same, a save every 0.3 s", std::move(paced));
            // The refresh's statements and the commit, on a connection of the bench's own.
            benchtime::Samples statements, commit;
            qint64 rewritten = 0;
            for (int i = 0; i < runs; ++i) {
                QThread::msleep(300);
                db::Transaction tx(c);
                const benchtime::Run write;
                const std::vector<int> changed =
                    c.execAll(platestock::PlateCopyRefreshes(kPlate, box(w, "txt版材規格")->text(), QStringLiteral("分解%1").arg(i)));
                write.into(statements);
                rewritten += changed[2];
                const benchtime::Run sync;
                tx.commit();
                sync.into(commit);
            }
            benchtime::report("  the refresh's statements alone", std::move(statements));
            benchtime::report("  their commit (the log synced)", std::move(commit));
            benchtime::rowsHandled("plate lines rewritten a run", rewritten / std::max(1, runs));
            w.SaveRecord(); // the copies hold the window's text again
        }
        // The common edit: the safety stock alone, the text as stored, so no copy is rewritten.
        if (measure("Platestock edit save, text unchanged", runs, [&](int i) {
                box(w, "txt安全存量")->setText(QString::number(5 + i % 7));
                w.SaveRecord();
            }) > (shop.server ? 30 : 20))
            ++failures;
        const int kept = c.scalar(R"(select count(*) from "製版明細" where "版材代號" = 'P0001' and "註" = ?)",
                                  {box(w, "txt備註")->text().left(10)})
                             .toInt();
        // Every copy still holds the material's text: the unchanged saves checked them all.
        benchtime::rowsHandled("plate lines checked", kept == lines ? kept : 0);
    }

    // Two processes at once, each saving 500 receipts and 500 issues of one material.
    {
        const int perProcess = 500;
        const bool whole = benchtime::twoSavingProcesses(
            c, [&](int seed) { return QStringList{QStringLiteral("--worker"), shop.connectionString, QString::number(perProcess), QString::number(seed)}; }, 2 * perProcess,
            [&] { return c.scalar(R"(select "庫存" from "版材資料" where "代號" = ?)", {kPlate}).toDouble(); },
            QStringLiteral(R"sql(select (select count(*) - count(distinct "入庫單號") from "版材入庫資料")
                                     + (select count(*) - count(distinct "出庫單號") from "版材出庫資料"))sql"),
            "500 receipts and 500 issues");
        if (!whole)
            return 1;
    }

    // December's 5,000 issues laid out.
    {
        orvane::PrintRequest request = orvane::PrintRequest::codes(QString(), QString(15, u'z'));
        request.dateFrom = QStringLiteral("1141201");
        request.dateTo = QStringLiteral("1141231");
        int pages = 0;
        if (measure("a 5,000-row issue list laid out", std::max(3, runs / 10), [&](int) {
                plateissue::rpt版材出庫明細表 list(request);
                list.setCompany(orvane::CompanyNamed(QStringLiteral("大華製版有限公司")));
                pages = int(list.run().pages.size());
            }) > 3000)
            ++failures;
        benchtime::rowsHandled("pages laid out", pages);
    }

    if (failures)
        std::printf("%d timing target(s) missed\n", failures);
    return benchtime::benchExitCode();
}
