// The billing reports on the generated shop (200,000 jobs, four in five priced with 1-3 lines
// and billed in their receipt month, 5,000 customers, 50,000 quotations): each window's
// count of one month, and one month laid out and written as PDF: the statements of 1,000
// customers, the monthly summary, the completed-unpriced list and both quotation lists.
// bench_billing [data folder]; the folder is generated when it has no database yet, or when
// its jobs carry no priced lines beyond the first.
#include "bench/reports/reportbench.h"
#include "mainpanel/reports/billing.h"
#include "platform/db/db.h"
#include "platform/report/render.h"
#include "platform/ui/msgbox.h"
#include "shared/core/exchange.h"
#include "shared/core/records/finders.h"
#include "shared/core/session/context.h"
#include "shared/recordform/program.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstdio>

using namespace mainpanel::reports;
using namespace orvane;

namespace {

// Times the counts of a month's billing selections, then the layout and PDF of the matching
// reports. Selections and layouts alike are driven by a PrintRequest made here, whose upper bounds
// of repeated z sort after codes of digits and capitals, leaving code and number open unless
// codeTo narrows them. The months come from the newest values in the data, so the folder must be
// ready and the connection string set before they are read. One connection serves the counts and
// the statement rows.
PrintRequest request(const QString& from, const QString& to, const QString& codeTo = QStringLiteral("zzzzzzzzzz"))
{
    PrintRequest r = PrintRequest::codes(QString(), codeTo);
    r.dateFrom = from;
    r.dateTo = to;
    r.numberTo = QStringLiteral("zzzzzzzzz");
    return r;
}

} // namespace

int main(int argc, char** argv)
{
    // Line buffering lets each result appear as it is printed, even when output goes to a file. It
    // has to be set before the first output.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    // QApplication reads this variable when it is constructed, so it is set first; a platform
    // already chosen in the environment is kept.
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    ConnectWindowLayer();
    ui::setMsgBoxHandler([](const ui::MsgBoxRequest& r) {
        std::printf("box: %s\n", qPrintable(r.text));
        return r.defaultAnswer();
    });
    const QStringList a = app.arguments();
    const QString folder = a.size() > 1 ? a[1] : QDir::temp().filePath(QStringLiteral("orvane-bench-billing"));
    const QString path = reportbench::ensureFolder(folder, [](db::Connection& c) {
        return c.scalar(QStringLiteral(R"(select count(*) from "製版批價明細" where "序號" = 2)")).toInt() == 0;
    });
    ctx.ConnectionString = QStringLiteral("Data Source=") + path;
    db::Connection c = db::Connection::open(ctx.ConnectionString);
    const CompanyCard company = BillingHeading(RequireCompanyCard(c));
    const QString month = c.scalar(QStringLiteral(R"(select max("請款年月") from "製版資料")")).toString();
    // The first five characters of the date are its year and month: 1130517 gives 11305, ready for
    // a day to be appended.
    const QString quoteMonth = c.scalar(QStringLiteral(R"(select substr(max("報價日期"), 1, 5) from "報價資料")")).toString();
    std::printf("database: %s, %lld jobs, %lld priced lines, billing month %s, quotation month %s\n", qPrintable(path),
                c.scalar(QStringLiteral(R"(select count(*) from "製版資料")")).toLongLong(),
                c.scalar(QStringLiteral(R"(select count(*) from "製版批價明細")")).toLongLong(), qPrintable(month),
                qPrintable(quoteMonth));

    // Each window's count of one month.
    struct Count {
        const char* what;
        QString from, to;
        // A plain function pointer is enough because the two lambdas in the table capture nothing
        // and so convert to it.
        Selection (*selection)(const PrintRequest&);
    };
    // Billing months are passed as they stand, while receipts and quotations need day bounds. The
    // bounds are strings, so 31 serves short months too: 11302 gives 1130201 to 1130231. Receipts
    // use the newest billing month, not the newest receipt date.
    const Count counts[] = {
        {"count 請款明細, a billing month", month, month, StatementSelection},
        {"count 每月請款, a billing month", month, month, MonthlyBillingSelection},
        {"count 已完工未批價, a month of receipts", month + QStringLiteral("01"), month + QStringLiteral("31"), UnpricedSelection},
        {"count 未成交, a month of quotations", quoteMonth + QStringLiteral("01"), quoteMonth + QStringLiteral("31"),
         [](const PrintRequest& r) { return DealSelection(r, OpenDeals()); }},
        {"count 已成交, a month of quotations", quoteMonth + QStringLiteral("01"), quoteMonth + QStringLiteral("31"),
         [](const PrintRequest& r) { return DealSelection(r, ClosedDeals()); }},
    };
    for (const Count& k : counts) {
        const Selection s = k.selection(request(k.from, k.to));
        // This first count is untimed and supplies the row figure; the 20 timed runs then repeat a
        // query the database has already answered once.
        benchtime::rowsHandled(k.what, c.scalar(s.countSql(), s.params).toLongLong());
        reportbench::verdict(benchtime::measure(k.what, 20, [&](int) { c.scalar(s.countSql(), s.params); }), 100);
    }

    // One month laid out (rows read and pages), and written as PDF.
    QTemporaryDir out;
    const QString pdf = out.filePath(QStringLiteral("out.pdf"));
    // Gives every report here the same targets, 1000 for the layout and 3000 for the PDF. They
    // also share one output path in a temporary folder, so no report's PDF is kept.
    const auto layoutAndPdf = [&](const char* name, const std::function<report::Document()>& run) {
        reportbench::layoutAndPdf(name, run, pdf, 1000, 3000);
    };
    // The layout is created inside the callable, so reading its rows belongs to the timed work.
    // Company and rows must be handed over before run. The upper code C01000 restricts the
    // statements to the first thousand customers.
    layoutAndPdf("rpt請款明細表2, a billing month of 1,000 customers", [&] {
        rpt請款明細表 l(StatementVariantOf(2));
        l.setCompany(company);
        HandStatementRows(l, c, request(month, month, QStringLiteral("C01000")));
        return l.run();
    });
    layoutAndPdf("rpt請款明細表4, a billing month of 1,000 customers", [&] {
        rpt請款明細表 l(StatementVariantOf(4));
        l.setCompany(company);
        HandStatementRows(l, c, request(month, month, QStringLiteral("C01000")));
        return l.run();
    });
    // Unlike the statements, this layout gets the request in its constructor and is handed neither
    // rows nor a company.
    layoutAndPdf("rpt每月請款總表, a billing month", [&] {
        rpt每月請款總表 l(request(month, month));
        return l.run();
    });
    layoutAndPdf("rpt已完工未批價明細, a month of receipts", [&] {
        rpt已完工未批價明細 l(request(month + QStringLiteral("01"), month + QStringLiteral("31")));
        return l.run();
    });
    // The joined name is a temporary that lives until the whole call ends, so the pointer from
    // qPrintable stays valid while the report is measured.
    for (const DealState* s : {&OpenDeals(), &ClosedDeals()})
        layoutAndPdf(qPrintable(s->layout + QStringLiteral(", a month of quotations")), [&] {
            rpt成交明細表 l(request(quoteMonth + QStringLiteral("01"), quoteMonth + QStringLiteral("31")), *s);
            return l.run();
        });
    return benchtime::benchExitCode();
}
