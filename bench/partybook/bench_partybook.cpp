// Clientbook and Vendorbook on the generated volumes (5,000 customers and vendors, 200,000
// jobs), through the windows as the clerk runs them (every box answered Yes): an edit save
// (also of a customer named by 2,000 jobs), a refused delete, the rosters of every customer, and the price
// list opened seeded with 500 list prices, and the bulk-mail window loading one billing month.
// bench_partybook [data folder]; the folder is generated when it has no database yet.
// On the server (ORVANE_BENCH_ENGINE=postgresql): bench_partybook [scale], the shop generated
// in a schema of its own at that scale of the volumes (1 when not given).
#include "bench/common/benchshop.h"
#include "bench/common/benchtime.h"
#include "bench/datagen/datagen.h"
#include "platform/db/db.h"
#include "platform/ui/msgbox.h"
#include "programs/clientbook/frmclientbook.h"
#include "programs/clientbook/frmpricelist.h"
#include "programs/vendorbook/frmvendorbook.h"
#include "shared/core/session/context.h"
#include "shared/core/exchange.h"
#include "shared/core/session/startup.h"
#include "shared/partybook/bulkmail.h"
#include "shared/partybook/partyrosters.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <cstdio>

using clientbook::frmClientbook;
using clientbook::frm客戶牌價;
using vendorbook::frmVendorbook;

namespace {

// Prints one line per measurement and keeps no count of misses, so a SLOW here shows only in the
// output. A median equal to its target still reads ok: 30 against 30 passes, 30.1 does not.
void verdict(const char* what, double median, double target)
{
    std::printf("  %-46s target %6.0f ms  %s\n", what, target, median <= target ? "ok" : "SLOW");
}

} // namespace

int main(int argc, char** argv)
{
    // Qt picks its platform plugin when the QApplication is constructed, so the variable has to be
    // set before that. An empty value is treated like an unset one, while a value from the caller
    // is kept, for watching the windows on a real screen.
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    // Read from the application rather than from argv, because QApplication takes out the options
    // it handles itself; a[1] is then the first argument meant for the bench.
    const QStringList a = app.arguments();
    // Declared outside the branch so that the shop lives until main returns, past the connection
    // and the windows that work on it. It stays null when a data folder is used.
    std::unique_ptr<benchtime::Shop> shop;
    // A file path in folder mode, a description of the database on the server; after the branch it
    // is only printed.
    QString path;
    if (benchtime::benchOnServer()) {
        shop = std::make_unique<benchtime::Shop>();
        // The data is generated through the fill connection string, while everything measured
        // later goes through the shop's other one.
        benchdata::generateAt(shop->fillConnectionString, benchdata::Volumes().scaled(a.size() > 1 ? a[1].toDouble() : 1.0));
        orvane::ctx.ConnectionString = shop->connectionString;
        path = db::describeDatabase(shop->connectionString);
    } else {
        const QString folder = a.size() > 1 ? a[1] : QDir::temp().filePath(QStringLiteral("orvane-bench-partybook"));
        path = QDir(folder).filePath(QStringLiteral("Orvane.mdb"));
        // The presence of the database file alone decides. A folder from an earlier run is used
        // again as it stands, with the records that run changed, and generation is at full volumes
        // since folder mode takes no scale.
        if (!QFileInfo::exists(path))
            benchdata::generate(folder, benchdata::Volumes(), [](const QString& s) { std::printf("  %s\n", qPrintable(s)); });
        orvane::ctx.ConnectionString = QStringLiteral("Data Source=") + path;
    }
    orvane::SetGridColors();
    db::Connection c = db::Connection::open(orvane::ctx.ConnectionString);
    // Tops up the list prices the seeded price list is measured with. A database that already has
    // 500 or more is left alone, so a second run on the same folder adds nothing.
    if (c.scalar(QStringLiteral(R"(select count(*) from "牌價資料")")).toInt() < 500) {
        // One transaction for the 500 inserts: they arrive together or not at all, and the
        // database commits once instead of per row. Row 7, for example, becomes B0007, 品項7, at
        // price 7.
        db::Transaction t(c);
        for (int i = 1; i <= 500; ++i)
            c.exec(QStringLiteral(R"(insert into "牌價資料" ("代號","內容","單位","單價","備註") values (?, ?, '張', ?, ''))"),
                   {QStringLiteral("B%1").arg(i, 4, 10, QChar(u'0')), QStringLiteral("品項%1").arg(i), double(i)});
        t.commit();
    }
    const QString customer = QStringLiteral("C00001"), vendor = QStringLiteral("V00001");
    std::printf("database: %s; %s on %d jobs, %s on %d purchases\n", qPrintable(path), qPrintable(customer),
                c.scalar(QStringLiteral(R"(select count(*) from "製版資料" where "客戶代號" = ?)"), {customer}).toInt(),
                qPrintable(vendor),
                c.scalar(QStringLiteral(R"(select count(*) from "採購資料" where "廠商代號" = ?)"), {vendor}).toInt());

    // Holds the text of the latest box. The handler writes to it by reference, so it must outlive
    // every window that can still raise a box.
    QString lastBox;
    ui::setMsgBoxHandler([&lastBox](const ui::MsgBoxRequest& r) {
        lastBox = r.text;
        return ui::Answer::Yes;
    });

    {
        frmClientbook w;
        w.show();
        w.ShowFirstRecordOnce();
        w.ShowRecordByKey(customer);
        auto* contact = w.findChild<QLineEdit*>(QStringLiteral("txt聯絡人"));
        // The text differs in each round, 聯絡人0 to 聯絡人19, so that no save meets an unchanged
        // record.
        verdict("customer edit save with its cascade",
               benchtime::measure("customer edit save", 20,
                                  [&](int i) {
                                      contact->setText(QStringLiteral("聯絡人%1").arg(i));
                                      w.SaveRecord();
                                  }),
               30);
        // Looks for the text of the last round, number 19, in the database itself: 1 means that
        // the save got through, 0 that it did not. The number must follow the count of rounds
        // above.
        benchtime::rowsHandled("records saved", c.scalar(QStringLiteral(R"(select count(*) from "客戶資料" where "客戶代號" = ? and "聯絡人" = ?)"),
                                                         {customer, QStringLiteral("聯絡人19")}).toLongLong());
        // A customer with a long history: an edit that keeps the code writes the record alone,
        // whatever the number of jobs that name it.
        const QString busy = QStringLiteral("C00002");
        const int busyJobs = c.scalar(QStringLiteral(R"(select count(*) from "製版資料" where "客戶代號" = ?)"), {busy}).toInt();
        // Brings the customer up to 2,000 jobs by taking over those of others, lowest job number
        // first: with 40 jobs of its own, the limit is 1,960. C00001 can lose jobs here as well,
        // so its count below may differ from the one printed at the start.
        if (busyJobs < 2000) {
            db::Transaction t(c);
            c.exec(QStringLiteral(R"(update "製版資料" set "客戶代號" = ? where "工單單號" in)"
                                  R"( (select "工單單號" from "製版資料" where "客戶代號" <> ? order by "工單單號" limit ?))"),
                   {busy, busy, 2000 - busyJobs});
            t.commit();
        }
        // Shown only after the jobs have moved, and outside the timing. The contact box belongs to
        // the window, so the pointer found above serves for this record too.
        w.ShowRecordByKey(busy);
        verdict("customer of 2,000 jobs: edit save, code kept",
               benchtime::measure("customer of 2,000 jobs edit save", 20,
                                  [&](int i) {
                                      contact->setText(QStringLiteral("聯絡人%1").arg(i));
                                      w.SaveRecord();
                                  }),
               10);
        benchtime::rowsHandled("records saved", c.scalar(QStringLiteral(R"(select count(*) from "客戶資料" where "客戶代號" = ? and "聯絡人" = ?)"),
                                                         {busy, QStringLiteral("聯絡人19")}).toLongLong());
        w.ShowRecordByKey(customer);
        // The same customer can be deleted 20 times over only because each attempt is refused. The
        // handler answers Yes to the boxes, so it is the jobs naming the customer that stop the
        // delete, not the answer.
        verdict("customer refused delete",
               benchtime::measure("customer refused delete", 20, [&](int) { w.DeleteRecord(customer); }), 10);
        std::printf("  %s\n", qPrintable(lastBox));
        // What the refusal weighed: the jobs that name the customer, which is still there.
        benchtime::rowsHandled("jobs naming the customer kept",
                               c.scalar(QStringLiteral(R"(select count(*) from "製版資料" where "客戶代號" = ?)"), {customer}).toLongLong());
    }
    {
        frmVendorbook w;
        w.show();
        w.ShowFirstRecordOnce();
        w.ShowRecordByKey(vendor);
        auto* name = w.findChild<QLineEdit*>(QStringLiteral("txt廠商簡稱"));
        // Same pattern as for the customer: a new short name per round, and the last one, 廠商19,
        // looked up afterwards.
        verdict("vendor edit save with its cascade",
               benchtime::measure("vendor edit save", 20,
                                  [&](int i) {
                                      name->setText(QStringLiteral("廠商%1").arg(i));
                                      w.SaveRecord();
                                  }),
               40);
        benchtime::rowsHandled("records saved", c.scalar(QStringLiteral(R"(select count(*) from "廠商資料" where "廠商代號" = ? and "廠商簡稱" = ?)"),
                                                         {vendor, QStringLiteral("廠商19")}).toLongLong());
        verdict("vendor refused delete",
               benchtime::measure("vendor refused delete", 20, [&](int) { w.DeleteRecord(vendor); }), 10);
        benchtime::rowsHandled("purchases naming the vendor kept",
                               c.scalar(QStringLiteral(R"(select count(*) from "採購資料" where "廠商代號" = ?)"), {vendor}).toLongLong());
    }
    // Shared by both rosters and overwritten in each round, so each line printed gives the pages
    // of the last run of the roster just measured.
    int pages = 0;
    verdict("short roster of every customer laid out", benchtime::measure("short roster", 3, [&](int) {
               orvane::rpt客戶名冊資料表2 r(orvane::PrintRequest::all());
               r.setCompany(orvane::CompanyNamed(QStringLiteral("東方製版")));
               pages = r.run().pageCount();
           }),
           3000);
    benchtime::rowsHandled("pages laid out", pages);
    verdict("detailed roster of every customer laid out", benchtime::measure("detailed roster", 3, [&](int) {
               orvane::rpt客戶名冊資料表 r(orvane::PrintRequest::all());
               pages = r.run().pageCount();
           }),
           8000);
    benchtime::rowsHandled("pages laid out", pages);
    // Clears the prices stored for this customer, so that the first opening finds none of its own
    // and has to start from the list prices.
    c.exec(QStringLiteral(R"(delete from "客戶牌價" where "客戶代號" = 'C00002')"));
    int rows = 0;
    verdict("price list opened seeded", benchtime::measure("price list opened seeded", 10, [&](int) {
               frm客戶牌價 w(QStringLiteral("C00002"));
               w.show();
               // Waiting for the first activation is part of the timed work, and the rows are
               // counted only after it, while the window still exists.
               benchtime::settle([&] { return w.firstActivationDone(); });
               rows = w.rows().rowCount();
           }),
           150);
    benchtime::rowsHandled("price lines seeded", rows);

    // 確認 over the busiest billing month, every customer in range.
    const QString month = c.scalar(QStringLiteral(R"(select "請款年月" from "製版資料" where coalesce("請款年月", '') <> ''
                                                      group by "請款年月" order by count(*) desc limit 1)")).toString();
    orvane::BulkMailWindow mail(orvane::PartyNames::customer());
    mail.show();
    benchtime::settle([&] { return mail.firstActivationDone(); });
    // Set once, after the window has settled and outside the timing; the ten loads all read this
    // month.
    mail.txt請款年月->setText(month);
    // The rounds reload the same window, so from the second on the list is filled again over the
    // previous result. The count below is that of the last load.
    verdict("bulk mail 確認 over one month", benchtime::measure("bulk mail load", 10, [&](int) { mail.LoadBilled(); }), 300);
    std::printf("  %s\n", qPrintable(month));
    benchtime::rowsHandled("customers billed", mail.rows().rowCount());
    return benchtime::benchExitCode();
}
