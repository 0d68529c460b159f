// Stagecheck on the generated volumes: the department list (statement and grid fill) of
// 電腦 / 未完工 over every job and over one month, a time-sheet save of 20 periods with its
// postings, and the progress list of 5,000 jobs laid out to the page model.
// bench_stagecheck [data folder]; the folder is generated (200,000 jobs) when it has no
// database yet, or when its jobs carry no receipt dates.
#include "bench/common/benchtime.h"
#include "bench/datagen/datagen.h"
#include "platform/db/db.h"
#include "platform/grid/sheetgrid.h"
#include "programs/stagecheck/departments.h"
#include "programs/stagecheck/frmstagecheck.h"
#include "programs/stagecheck/rptprogress.h"
#include "programs/stagecheck/timesheet.h"
#include "shared/core/session/context.h"
#include "shared/core/exchange.h"
#include "shared/core/session/startup.h"

#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLineEdit>
#include <QRadioButton>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

using stagecheck::frmStagecheck;
using stagecheck::rpt進度確認表;

namespace {

// The row count is only printed beside the timings and does not enter the verdict. The median is
// the element at size / 2 after sorting: index 2 of 5 samples, index 10 of 20. An empty vector
// must not be passed.
void print(const char* what, int rows, std::vector<double> ms, double target)
{
    std::sort(ms.begin(), ms.end());
    double sum = 0;
    for (double m : ms)
        sum += m;
    const double median = ms[ms.size() / 2];
    std::printf("%-52s rows %6d  n=%2zu  median %8.2f ms  max %8.2f ms  mean %8.2f ms  target %6.0f ms  %s\n", what, rows,
                ms.size(), median, ms.back(), sum / double(ms.size()), target, median <= target ? "ok" : "SLOW");
}

// Whatever f does is inside the sample, so callers prepare what should not be timed before the
// call. The first run is kept like the others.
std::vector<double> timeIt(int n, const std::function<void()>& f)
{
    std::vector<double> ms;
    for (int i = 0; i < n; ++i) {
        QElapsedTimer t;
        t.start();
        f();
        ms.push_back(double(t.nsecsElapsed()) / 1e6);
    }
    return ms;
}

// The folder's database, generated when missing or made before jobs had receipt dates.
QString ensureFolder(const QString& folder, const benchdata::Volumes& v)
{
    const QString path = QDir(folder).filePath(QStringLiteral("Orvane.mdb"));
    bool fresh = !QFileInfo::exists(path);
    if (!fresh) {
        db::Connection c = db::Connection::openFile(path);
        // Two reasons to generate again: no job is received but unfinished, which would leave the
        // 未完工 list empty, or the job count differs from the volumes asked for. The second also
        // replaces a folder made at another size.
        fresh = c.scalar(QStringLiteral(R"(select count(*) from "製版資料" where "收件日期" is not null and "完工日期" is null)")).toInt() == 0 ||
                c.scalar(QStringLiteral(R"(select count(*) from "製版資料")")).toInt() != v.jobs;
    }
    if (fresh) {
        QElapsedTimer t;
        t.start();
        benchdata::generate(folder, v, [](const QString& s) { std::printf("  %s\n", qPrintable(s)); });
        std::printf("generated %s in %.1f s\n", qPrintable(path), double(t.elapsed()) / 1000.0);
    }
    return path;
}

} // namespace

int main(int argc, char** argv)
{
    // Set before QApplication exists, since its constructor loads the platform plugin. A platform
    // chosen in the environment wins over offscreen.
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    const QStringList a = app.arguments();
    const QString folder = a.size() > 1 ? a[1] : QDir::temp().filePath(QStringLiteral("orvane-bench-stagecheck"));
    const QString path = ensureFolder(folder, benchdata::Volumes());
    orvane::ctx.ConnectionString = QStringLiteral("Data Source=") + path;
    orvane::SetGridColors();
    const int jobs = db::Connection::open(orvane::ctx.ConnectionString).scalar(QStringLiteral(R"(select count(*) from "製版資料")")).toInt();
    std::printf("database: %s, %d jobs\n", qPrintable(path), jobs);

    // The list as the window runs it: statement, rows, grid.
    frmStagecheck w;
    w.show();
    const int prepress = w.cbo種類->findText(QStringLiteral("電腦"));
    w.cbo種類->setCurrentIndex(prepress);
    // setCurrentIndex does not emit activated, which Qt keeps for a choice made by the user. It is
    // emitted by hand so that slots connected to it run as they do for the clerk.
    emit w.cbo種類->activated(prepress);
    w.sopt選擇條件[1]->setChecked(true);
    auto list = [&w](const QString& prefix) {
        w.txt工單單號->setText(prefix);
        w.FillJobList();
    };
    // Filled once before timing because ListedRows is an argument of print beside the timeIt call,
    // and C++ leaves the order of arguments open. With the list already filled the same way, the
    // count is right whichever comes first.
    list(QString());
    print("FillJobList 電腦 未完工, empty boxes", w.ListedRows, timeIt(5, [&] { list(QString()); }), 1500);
    benchtime::rowsHandled("jobs listed", w.ListedRows);
    // Last month: the shop is dated to its today, so its months follow the newest job's.
    const QString month = [] {
        const QString newest = db::Connection::open(orvane::ctx.ConnectionString)
                                   .scalar(QStringLiteral(R"(select max("工單單號") from "製版資料")"))
                                   .toString();
        // A job number starts with a three-digit ROC year and a two-digit month. A newest job of
        // 11401 becomes January 2025, one month back is December 2024, and the prefix is 11312.
        // Going through QDate carries the step over the year's end.
        const QDate first = QDate(newest.left(3).toInt() + 1911, newest.mid(3, 2).toInt(), 1).addMonths(-1);
        return QStringLiteral("%1%2").arg(first.year() - 1911).arg(first.month(), 2, 10, QChar(u'0'));
    }();
    // Filled ahead of the timing for the same reason as the full list: ListedRows must already be
    // this month's when print's arguments are evaluated.
    list(month);
    print(qPrintable(QStringLiteral("FillJobList 電腦 未完工, one month (%1)").arg(month)), w.ListedRows,
          timeIt(20, [&] { list(month); }), 150);
    benchtime::rowsHandled("jobs listed", w.ListedRows);

    // A sheet of 20 periods saved with its postings, on a job in the middle.
    {
        db::Connection c = db::Connection::open(orvane::ctx.ConnectionString);
        // Skips 100,000 jobs in number order and takes the next one. With that many jobs or fewer
        // there would be no row and the number would be empty.
        const QString job = c.scalar(QStringLiteral(R"(select "工單單號" from "製版資料" order by "工單單號" limit 1 offset 100000)")).toString();
        QList<QStringList> rows;
        // Each period gives its length three ways that agree: 08:00 to 09:30, 1時30分 and 90
        // minutes. Change them together.
        for (int i = 0; i < 20; ++i)
            rows << QStringList{QStringLiteral("出片%1").arg(i), "E0001", "陳志明", "113/05/21-08:00", "113/05/21-09:30", "1時30分", "90"};
        const stagecheck::SheetVariant v = stagecheck::VariantFor(QStringLiteral("電腦"));
        stagecheck::SheetHeader h;
        h.完工 = "Y";
        h.工作內容 = "出片";
        h.製作軟體 = "CTP";
        h.檔名 = "CTP" + job;
        h.成品規格 = "A4";
        h.輸出尺寸 = "A3";
        // Worked out once, outside the timing, so the samples hold the save and not the adding up.
        const stagecheck::SheetTotal total = stagecheck::TotalOfRows(rows, 20);
        // Opening the connection is part of each sample. All 30 runs save the same sheet to the
        // same job, so the runs after the first meet a job that already has its periods.
        print("SaveTimeSheet, 20 periods and postings", 20, timeIt(30, [&] {
                   db::Connection conn = db::Connection::open(orvane::ctx.ConnectionString);
                   stagecheck::SaveTimeSheet(conn, v, job, rows, h, total, QDateTime::currentDateTime());
               }),
               30);
        benchtime::rowsHandled("periods stored for the job",
                               c.scalar(QStringLiteral(R"(select count(*) from "製版時間" where "工單單號" = ? and "流程" = ?)"),
                                        {job, v.department})
                                   .toLongLong());
    }

    // The progress list of about 5,000 jobs: a smaller folder in which one department and
    // status give about that many.
    {
        benchdata::Volumes v;
        v.jobs = 62500;
        v.customers = 2000;
        v.vendors = v.employees = v.banks = v.purchases = v.writeOffLines = 100;
        // A folder of its own, because ensureFolder compares the job count: sharing one folder
        // would have the 62,500 jobs and the full volumes replace each other on each run.
        const QString printPath = ensureFolder(folder + QStringLiteral("-print"), v);
        // The session's connection string now names the smaller folder. The list window is still
        // open but is not filled again after this.
        orvane::ctx.ConnectionString = QStringLiteral("Data Source=") + printPath;
        db::Connection c = db::Connection::open(orvane::ctx.ConnectionString);
        QString best;
        QString bestStatus;
        int bestRows = -1;
        for (const stagecheck::Department& d : stagecheck::DepartmentTable())
            for (const QString& s : {QStringLiteral("Y"), QStringLiteral("H"), QStringLiteral("N")}) {
                const auto q = stagecheck::DepartmentListQuery(d.name, s, {}, {}, stagecheck::ListUse::Print);
                // Wraps the list's own statement as a subquery and binds the same parameters, so
                // the count matches the statement's rows without fetching them.
                const int n = c.scalar(QStringLiteral("select count(*) from (%1) t").arg(q->sql), q->params).toInt();
                // Keeps the pair nearest to 5,000; -1 marks that none is held yet. 5,200 replaces
                // 4,700, being 200 away instead of 300, but a later 4,800 does not replace 5,200,
                // as a tie keeps the earlier pair.
                if (bestRows < 0 || std::abs(n - 5000) < std::abs(bestRows - 5000)) {
                    best = d.name;
                    bestStatus = s;
                    bestRows = n;
                }
            }
        int pages = 0;
        // A new report is built in each run, so a sample covers construction, company and layout.
        // The page count is carried out by reference, which is why the timing finishes before
        // anything is printed.
        const std::vector<double> ms = timeIt(3, [&] {
            rpt進度確認表 r(best, bestStatus);
            r.setCompany(orvane::CompanyNamed(QStringLiteral("東方製版股份有限公司")));
            pages = r.run().pageCount();
        });
        std::printf("progress list of %s / %s: %d jobs, %d pages\n", qPrintable(best), qPrintable(bestStatus), bestRows, pages);
        print("rpt進度確認表 to the page model", bestRows, ms, 3000);
        benchtime::rowsHandled("jobs laid out", bestRows);
        benchtime::rowsHandled("pages laid out", pages);
    }
    return benchtime::benchExitCode();
}
