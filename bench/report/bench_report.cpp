// Lays out the bank roster over 10,000 rows (about 250 pages) and renders it to PDF,
// printing the time of each step. Usage: bench_report [rows] [pdf path]
#include "bench/common/benchtime.h"
#include "platform/report/render.h"
#include "platform/report/tests/gallery.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTextStream>

// Builds a bank table in memory, lets the roster layout query it, and writes the resulting
// document to a file. The fill and the layout meet only through the connection name in conn, so
// the table must be filled before the layout initializes. One timer is restarted between phases to
// keep their times from overlapping. A database that fails to open ends the program early with 1.
int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    const int rows = args.size() > 1 ? args[1].toInt() : 10000;
    QTemporaryDir dir;
    const QString pdf = args.size() > 2 ? args[2] : dir.filePath(QStringLiteral("roster.pdf"));
    QTextStream out(stdout);

    const QString conn = QStringLiteral("bench");
    {
        // The connection stays registered under its name after db goes out of scope. An in-memory
        // database lasts only as long as its connection, so the layout has to use this same name
        // to see the rows.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), conn);
        db.setDatabaseName(QStringLiteral(":memory:"));
        if (!db.open())
            return 1;
        QSqlQuery q(db);
        q.exec(QStringLiteral(R"(create table "銀行資料" ("銀行代號" text primary key, "銀行名稱" text,
            "帳號" text, "聯絡電話" text, "傳真號碼" text))"));
        db.transaction();
        q.prepare(QStringLiteral(R"(insert into "銀行資料" values (?, ?, ?, ?, ?))"));
        for (int i = 1; i <= rows; ++i) {
            // Values are bound by position, in column order; after exec, binding starts again at
            // the first placeholder.
            q.addBindValue(QStringLiteral("%1").arg(i, 5, 10, QLatin1Char('0')));
            q.addBindValue(QStringLiteral("第%1商業銀行中和分行").arg(i));
            q.addBindValue(QStringLiteral("0123-456-%1").arg(i, 6, 10, QLatin1Char('0')));
            q.addBindValue(QStringLiteral("02-2345-6789"));
            q.addBindValue(QStringLiteral("02-2345-6790"));
            q.exec();
        }
        db.commit();
    }

    gallery::rpt銀行名冊資料表 layout(conn, {QStringLiteral("-9"), QString(), QStringLiteral("欣榮製版股份有限公司")},
                                      QStringLiteral("113/05/01"));
    QElapsedTimer t;
    t.start();
    layout.initialize(); // the layout's own query
    // restart returns the elapsed time and begins again from zero, so the row count read next
    // falls into the layout figure.
    const qint64 queryMs = t.restart();
    const qint64 read = layout.records().rowCount();
    const report::Document doc = layout.run();
    const qint64 layoutMs = t.restart();
    report::writePdf(doc, pdf);
    const qint64 pdfMs = t.restart();

    qint64 items = 0;
    for (const report::Page& p : doc.pages)
        items += qint64(p.items.size());
    out << "rows " << rows << ", pages " << doc.pageCount() << ", items " << items << "\n"
        << "query  " << queryMs << " ms\n"
        << "layout " << layoutMs << " ms\n"
        << "pdf    " << pdfMs << " ms (" << QFileInfo(pdf).size() / 1024 << " KiB)\n";
    out.flush();
    benchtime::rowsHandled("banks read", read);
    benchtime::rowsHandled("pages laid out", doc.pageCount());
    // A missing file has size 0, so pages count as written only when the PDF has content.
    benchtime::rowsHandled("pages written", QFileInfo(pdf).size() > 0 ? doc.pageCount() : 0);
    return benchtime::benchExitCode();
}
