// The job window's opening on a generated shop, as a clerk meets it: the window constructed
// until the newest job is shown, on a shop whose jobs have no layout (read as "一模", nothing
// written), and the query panel's opening list
// of the month (its count and the first screen, the rest read as the list scrolls).
//   bench_jobopen [data folder] [runs]    on the file: the folder's shop (generated at scale 1
//                                         when it has none; orvane-gendata makes larger ones)
//   bench_jobopen [scale] [runs]          on the server (bench/on-server): generated there
// A step that handled no rows measured nothing: it counts as a missed target.
#include "bench/common/generatedshop.h"
#include "bench/common/benchtime.h"
#include "bench/datagen/datagen.h"
#include "jobdesk/frmjobdesk.h"
#include "platform/db/db.h"
#include "platform/grid/listgrid.h"
#include "platform/ui/msgbox.h"
#include "shared/core/session/context.h"
#include "shared/core/session/startup.h"
#include "shared/core/values/clock.h"
#include "shared/recordform/program.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <cstdio>
#include <memory>

using benchtime::measure;

namespace {

int failures = 0;

void verdict(double median, double target, qint64 rows, const char* what)
{
    std::printf("  (%lld %s)\n", static_cast<long long>(rows), what);
    if (rows <= 0)
        std::printf("  NO ROWS: the step measured nothing\n");
    if (rows <= 0 || median > target)
        ++failures;
    std::printf("%48s target %6.0f ms  %s\n", "", target, rows > 0 && median <= target ? "ok" : "MISSED");
}

} // namespace

int main(int argc, char** argv)
{
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    const QStringList a = app.arguments();
    const int runs = a.size() > 2 ? a[2].toInt() : 20;
    orvane::ConnectWindowLayer();
    ui::setMsgBoxHandler([](const ui::MsgBoxRequest& r) {
        std::printf("box: %s\n", qPrintable(r.text));
        return r.defaultAnswer();
    });

    std::unique_ptr<benchtime::GeneratedShop> shop;
    if (benchtime::benchOnServer()) {
        shop = std::make_unique<benchtime::GeneratedShop>("bench_jobopen", a.size() > 1 ? a[1].toDouble() : 1.0);
    } else {
        const QString folder = a.size() > 1 ? a[1] : QDir::temp().filePath(QStringLiteral("orvane-bench-jobopen"));
        const QString path = QDir(folder).filePath(QStringLiteral("Orvane.mdb"));
        if (!QFileInfo::exists(path))
            benchdata::generate(folder, benchdata::Volumes(), [](const QString& s) { std::printf("  %s\n", qPrintable(s)); });
        orvane::ctx.ConnectionString = QStringLiteral("Data Source=") + path;
        std::printf("engine: file, %s\n", qPrintable(path));
    }
    orvane::ctx.CurrentUser = orvane::ctx.CurrentAdmin = QStringLiteral("bench");
    orvane::SetGridColors();
    db::Connection c = db::Connection::open(orvane::ctx.ConnectionString);
    const qint64 jobs = c.scalar(QStringLiteral(R"(select count(*) from "製版資料")")).toLongLong();
    // The shop's today: the last receipt day, so that the query panel opens on its newest month.
    const QString last = c.scalar(QStringLiteral(R"(select max("收件日期") from "製版資料")")).toString();
    orvane::SetFixedNow(QDateTime(QDate(1911 + last.left(3).toInt(), last.mid(3, 2).toInt(), last.mid(5, 2).toInt()), QTime(10, 0)));
    const qint64 month = c.scalar(QStringLiteral(R"(select count(*) from "製版資料" where "收件日期" >= ? and "收件日期" <= ?)"),
                                  {last.left(5) + QStringLiteral("01"), last.left(5) + QStringLiteral("31")})
                             .toLongLong();
    std::printf("%lld jobs, %lld in the month %s\n", static_cast<long long>(jobs), static_cast<long long>(month),
                qPrintable(last.left(5)));

    // As after a conversion: no job has a layout yet.
    c.exec(QStringLiteral(R"(update "製版資料" set "圖解" = null)"));
    if (benchtime::benchOnServer())
        c.exec(QStringLiteral(R"(vacuum (analyze) "製版資料")"));

    benchtime::Samples opening;
    std::unique_ptr<jobdesk::frmJobdesk> w;
    for (int i = 0; i < std::max(3, runs / 4); ++i) {
        w.reset();
        const benchtime::Run run;
        w = std::make_unique<jobdesk::frmJobdesk>();
        w->show();
        benchtime::settle([&] { return w->firstActivationDone(); });
        run.into(opening);
    }
    verdict(benchtime::report("frmJobdesk constructed to the newest job shown", std::move(opening)), 200,
            w->CurrentKey().isEmpty() ? 0 : 1, "job shown");
    const qint64 written = c.scalar(QStringLiteral(R"(select count(*) from "製版資料" where "圖解" is not null)")).toLongLong();
    if (written != 0) {
        std::printf("the openings wrote a layout into %lld jobs\n", static_cast<long long>(written));
        ++failures;
    }

    // The query panel opens on the month's jobs: counted, and its first screen listed.
    w->EnterQueryMode();
    w->ChooseQueryField(0); // 工單單號 over the month of today
    QCoreApplication::processEvents();
    qint64 listed = 0;
    const double listing = measure("query panel: the month counted and listed", runs, [&](int) {
        w->RunQuery();
        listed = w->resultList()->rowCount();
    });
    verdict(listing, 100, listed, qPrintable(QStringLiteral("jobs on the first screen of %1 in the month").arg(month)));
    w.reset();
    if (failures)
        std::printf("%d timing target(s) missed\n", failures);
    return failures ? 1 : 0;
}
