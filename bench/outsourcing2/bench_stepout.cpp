// The step outsourcing orders (proofing, computer work, colour separation) on a generated
// data folder with 20,000 orders of each kind and their linked purchases: the add save of
// a 6-line order through the window (purchase and step marks included), the job lookup
// fill for a job-number prefix and for an empty and an unmatched key, the first query
// listing of the window and the layout of a 100-order print.
//   bench_stepout [scale] [runs]     scale of the generated volumes (1 = full)
#include "bench/common/benchshop.h"
#include "bench/common/benchtime.h"
#include "bench/datagen/datagen.h"
#include "programs/compout/frmcompout.h"
#include "programs/proofout/frmproofout.h"
#include "programs/sepout/frmsepout.h"

#include "platform/db/db.h"
#include "platform/grid/listgrid.h"
#include "platform/grid/sheetgrid.h"
#include "platform/report/document.h"
#include "platform/ui/msgbox.h"
#include "shared/core/session/context.h"
#include "shared/core/session/startup.h"
#include "shared/outsourcing/outsourcingkinds.h"
#include "shared/recordform/program.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <memory>

using compout::frmCompout;
using proofout::frmProofout;
using sepout::frmSepout;

using benchtime::measure;

namespace {

struct Kind {
    const orvane::OutsourcingKind* kind;
    const orvane::JobLookupSpec* lookup;
    const orvane::OutsourcingSpec* spec;
    const char* name;
};

int gOrders = 20000;

// Order i of gOrders: spread over eleven years of months, numbered within its month from
// 5001, out of the way of the generated shop's orders (a few hundred a month from 0001).
QString orderNumber(int i)
{
    const int month = int(qint64(i) * 132 / gOrders);
    const int first = int((qint64(month) * gOrders + 131) / 132);
    return QStringLiteral("%1%2%3").arg(105 + month / 12).arg(month % 12 + 1, 2, 10, QChar(u'0')).arg(i - first + 5001, 4, 10, QChar(u'0'));
}

// Orders of three lines each on generated jobs; those above 0 own a purchase numbered
// under numbers of their own ("7…", "8…", "9…"), out of the way of the generated ones.
void seedOrders(db::Connection& c, const Kind& k, int kindIndex, int orders, const QStringList& jobs)
{
    db::Transaction tx(c);
    auto q = [](const QString& s) { return db::Connection::quoteIdentifier(s); };
    db::Statement header = c.prepare(
        QStringLiteral(R"(insert into %1 ("單號","廠商代號","日期","金額","員工代號","員工姓名","備註","採購單號") values (?,?,?,?,?,?,?,?))")
            .arg(q(k.kind->headerTable)));
    db::Statement line = c.prepare(
        QStringLiteral(R"(insert into %1 ("工單單號","印件名稱","結案","單號","序") values (?,?,?,?,?))").arg(q(k.kind->lineTable)));
    db::Statement purchase = c.prepare(QStringLiteral(
        R"(insert into "採購資料" ("採購單號","廠商代號","採購日期","合計","稅額","總計","已付金額","流程","外發單號","備註") values (?,?,?,?,?,?,0,?,?,?))"));
    db::Statement purchaseLine = c.prepare(QStringLiteral(
        R"(insert into "採購明細" ("採購單號","序","物料名稱","數量","單價","小計","流程","外發單號") values (?,?,?,?,?,?,?,?))"));
    for (int i = 0; i < orders; ++i) {
        const QString no = orderNumber(i);
        const QString vendor = QStringLiteral("V%1").arg(i % 5000 + 1, 5, 10, QChar(u'0'));
        const bool paid = i % 4 != 0;
        const QString pno = QStringLiteral("%1%2").arg(7 + kindIndex).arg(i, 8, 10, QChar(u'0'));
        header.exec({no, vendor, no.left(5) + QStringLiteral("15"), paid ? 1000 : 0, QStringLiteral("E0001"),
                     QStringLiteral("王小明"), QString(), paid ? QVariant(pno) : QVariant()});
        for (int s = 1; s <= 3; ++s) {
            const QString& job = jobs[int((qint64(i) * 3 + s) * 7919 % jobs.size())];
            line.exec({job, QStringLiteral("印件"), QStringLiteral("Y"), no, s});
        }
        if (paid) {
            purchase.exec({pno, vendor, no.left(5) + QStringLiteral("15"), 1000, 50, 1050, k.kind->process, no,
                           k.kind->purchaseRemark() + no});
            for (int s = 1; s <= 3; ++s)
                purchaseLine.exec({pno, s, QStringLiteral("印件"), s == 1 ? 1 : 0, s == 1 ? 1000 : 0, s == 1 ? 1000 : 0,
                                   k.kind->process, no});
        }
    }
    tx.commit();
}

// Job numbers whose step of the kind is open, to fill the lines with.
QStringList openJobs(db::Connection& c, const orvane::JobLookupSpec& lookup, int n)
{
    QStringList out;
    const db::Rows rows = c.query(QStringLiteral("select j.\"工單單號\" from ") + lookup.from + QStringLiteral(" where ") +
                                  lookup.openCondition + QStringLiteral(" order by j.\"工單單號\" desc limit %1").arg(n));
    for (const db::Row& r : rows)
        out << r.text(0);
    return out;
}

template <class Window>
double benchKind(db::Connection& c, const Kind& k, int runs, int& failures)
{
    std::printf("-- %s\n", k.name);
    // The saves take at most half of the open jobs, newest first, so that the lookups below
    // still list open jobs at any scale.
    const QStringList open = openJobs(c, *k.lookup, 1 << 30);
    const QStringList jobs = open.mid(0, std::clamp(int(open.size()) / 2, 1, runs * 6 + 6));
    Window w;
    w.show();
    benchtime::settle([&] { return w.firstActivationDone(); });
    int next = 0;
    auto fill = [&] {
        w.EnterAddMode();
        w.txt(QStringLiteral("廠商代號"))->setText(QStringLiteral("V00001"));
        w.chooseVendorByEnter();
        w.txt(QStringLiteral("金額"))->setText(QStringLiteral("1200"));
        for (int r = 1; r <= 6; ++r) {
            w.fml明細->setCellText(r, 1, jobs.value(next++ % jobs.size()));
            w.fml明細->setCellText(r, 2, QStringLiteral("印件"));
            w.fml明細->setCellText(r, w.lines().columnCount(), QStringLiteral("Y"));
            w.fml明細->setCurrentCell(r, 1);
            w.lines().afterFill();
        }
    };
    double save = 0;
    {
        const auto orders = [&] {
            return c.scalar(QStringLiteral("select count(*) from ") + db::Connection::quoteIdentifier(k.kind->headerTable)).toLongLong();
        };
        const qint64 before = orders();
        benchtime::Samples saves;
        for (int i = 0; i < runs; ++i) {
            fill();
            const benchtime::Run run;
            w.SaveRecord(); // with the display of the saved order in edit mode
            run.into(saves);
        }
        save = benchtime::report("add save of a 6-line order (window)", std::move(saves));
        benchtime::rowsHandled("orders saved", orders() - before);
        if (save > 20)
            ++failures;
    }
    {
        orvane::JobLookupWindow lookup(*k.lookup, QString());
        // The month and first serial digits of the newest job still open after the saves.
        const QString prefix = openJobs(c, *k.lookup, 1).value(0).left(7);
        const auto listed = [&] { return qint64(lookup.MSHFlexGrid1->rowCount()); };
        if (measure("job lookup fill, job-number prefix", runs, [&](int) { lookup.FillGrid(prefix); }) > 100)
            ++failures;
        benchtime::rowsHandled("jobs listed", listed());
        if (measure("job lookup fill, empty key", std::max(3, runs / 4), [&](int) { lookup.FillGrid(QString()); }) > 500)
            ++failures;
        benchtime::rowsHandled("jobs listed", listed());
        // No job matches: the window lists every open job instead.
        if (measure("job lookup fill, unmatched key", std::max(3, runs / 4), [&](int) { lookup.FillGrid(QStringLiteral("無此印件")); }) > 500)
            ++failures;
        benchtime::rowsHandled("jobs listed", listed());
    }
    {
        benchtime::Samples listings;
        for (int i = 0; i < std::max(5, runs / 4); ++i) {
            w.EnterAddMode();
            const benchtime::Run run;
            w.EnterQueryMode();
            run.into(listings);
        }
        const double median = benchtime::report("first query listing of the window", std::move(listings));
        benchtime::rowsHandled("orders listed", benchtime::countedRows(w.statusPanel(2)->text()));
        if (median > 100)
            ++failures;
    }
    qint64 read = 0, pages = 0;
    if (measure("100-order print read and laid out", 3, [&](int) {
            const report::Table rows = orvane::ReadDocumentRows(
                c, k.spec->print, {orvane::DocumentChoice::Range, orderNumber(0), orderNumber(99)});
            const report::Document doc = k.spec->layout(rows)->run();
            if (doc.pageCount() < 100)
                std::printf("  unexpected page count %d\n", doc.pageCount());
            read = rows.rowCount();
            pages = doc.pageCount();
        }) > 500)
        ++failures;
    benchtime::rowsHandled("order rows read", read);
    benchtime::rowsHandled("pages laid out", pages);
    return save;
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    const double scale = argc > 1 ? std::atof(argv[1]) : 1.0;
    const int runs = argc > 2 ? std::atoi(argv[2]) : 20;
    orvane::ConnectWindowLayer();
    ui::setMsgBoxHandler([](const ui::MsgBoxRequest& r) { return r.defaultAnswer(); });

    benchtime::Shop shop;
    QElapsedTimer gen;
    gen.start();
    const benchdata::Volumes v = benchdata::Volumes().scaled(scale);
    benchdata::generateAt(shop.fillConnectionString, v);
    orvane::ctx.ConnectionString = shop.connectionString;
    orvane::SetGridColors();
    db::Connection c = shop.open();
    const Kind kinds[] = {{&orvane::kinds::打樣, &orvane::lookups::打樣外發, &proofout::ProofoutSpec(), "Proofout"},
                          {&orvane::kinds::電腦, &orvane::lookups::電腦外發, &compout::CompoutSpec(), "Compout"},
                          {&orvane::kinds::分色, &orvane::lookups::分色外發, &sepout::SepoutSpec(), "Sepout"}};
    const int orders = std::max(200, int(20000 * scale));
    gOrders = orders;
    QStringList jobs;
    for (const db::Row& r : c.query(QStringLiteral(R"(select "工單單號" from "製版資料")")))
        jobs << r.text(0);
    for (int i = 0; i < 3; ++i)
        seedOrders(c, kinds[i], i, orders, jobs);
    c.exec(QStringLiteral("analyze"));
    std::printf("bench_stepout: data scale %.2f, %d orders per kind, generated in %lld ms\n", scale, orders, gen.elapsed());

    int failures = 0;
    benchKind<frmProofout>(c, kinds[0], runs, failures);
    benchKind<frmCompout>(c, kinds[1], runs, failures);
    benchKind<frmSepout>(c, kinds[2], runs, failures);
    if (failures)
        std::printf("%d timing target(s) missed\n", failures);
    return benchtime::benchExitCode();
}
