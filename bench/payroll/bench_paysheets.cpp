// Paydesk's lists and pay sheets on a generated data folder (500 employees, 36 months of pay
// records): the query panel's default listing (the months from 60 days ago to this one,
// counted, its first rows shown) and a month's pay sheets of every employee laid out
// through the print request (count, company card, layout).
//   bench_paysheets [scale] [runs]
#include "bench/common/benchtime.h"
#include "bench/common/generatedshop.h"

#include "programs/paydesk/paysheet.h"

#include "platform/grid/listcursor.h"
#include "platform/grid/listgrid.h"
#include "platform/report/document.h"
#include "platform/ui/msgbox.h"
#include "shared/core/session/context.h"
#include "shared/core/values/clock.h"
#include "shared/core/values/rocdate.h"

#include <QApplication>
#include <cstdio>
#include <memory>

using benchtime::measure;

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    int boxes = 0; // none is expected: a box would stop a print
    ui::setMsgBoxHandler([&boxes](const ui::MsgBoxRequest& r) {
        ++boxes;
        return r.defaultAnswer();
    });
    // The generated pay records run to 114/12; "today" is in that month.
    orvane::SetFixedNow(QDateTime(QDate(2025, 12, 15), QTime(10, 0)));
    const int runs = argc > 2 ? std::atoi(argv[2]) : 30;
    const benchtime::GeneratedShop shop("bench_paysheets", argc > 1 ? std::atof(argv[1]) : 1.0);
    int failures = 0;

    {
        const paydesk::PayQuery q = paydesk::BuildQuerySql(
            {0, orvane::TodayMinus60Roc().left(5), orvane::TodayRoc().left(5), QString()});
        grid::ListGrid list;
        list.resize(1000, 600);
        list.show();
        qint64 count = 0;
        // As the query panel runs it: the count, then the first rows on the list's cursor.
        if (measure("Paydesk query panel, default listing", runs, [&](int) {
                db::Connection conn = db::Connection::open(orvane::ctx.ConnectionString);
                count = conn.scalar(QStringLiteral("select count(*) from (%1) c").arg(q.sql), q.params).toLongLong();
                auto cursor = std::make_unique<db::Cursor>(std::move(conn), q.sql, q.params);
                const db::Rows first = cursor->next(grid::kFirstListRows);
                grid::showRows(list, first, std::move(cursor));
                QCoreApplication::processEvents();
            }) > 100)
            ++failures;
        benchtime::rowsHandled("pay records listed", count);
    }

    {
        const QString month =
            db::Connection::open(orvane::ctx.ConnectionString)
                .scalar(QStringLiteral(R"(select max("薪資月份") from "發薪資料")"))
                .toString();
        CustomItemCaptions captions;
        captions.加項1 = QStringLiteral("交通費");
        captions.減項1 = QStringLiteral("伙食費");
        paydesk::PaySheetPanel panel{month, paydesk::PrintAll, {}, {}, {}, QStringLiteral("預覽列印")};
        int pages = 0;
        if (measure("a month's pay sheets laid out", std::max(3, runs / 5), [&](int) {
                paydesk::PrintPaySheets(panel, captions, nullptr, [&pages](const report::Document& d) {
                    pages = d.pageCount();
                    return true;
                });
            }) > 1000)
            ++failures;
        std::printf("  (%s)\n", qPrintable(month));
        benchtime::rowsHandled("pages laid out", pages);
    }

    if (boxes)
        std::printf("%d message box(es) shown\n", boxes);
    if (failures)
        std::printf("%d timing target(s) missed\n", failures);
    return benchtime::benchExitCode();
}
