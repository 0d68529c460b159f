// Job orders on a generated data folder: the edit save with a renumbering of a 6-line job
// (the number carried into every table that holds it), the save of a new 6-, 10- and 30-line job, the
// newest job, one Page Down with its display, finding a job by its number, and the job
// window constructed until the newest job is shown.
//   bench_jobentry [scale] [runs]
#include "bench/common/benchshop.h"
#include "bench/common/benchtime.h"
#include "bench/datagen/datagen.h"
#include "jobdesk/frmjobdesk.h"
#include "jobdesk/jobstore.h"

#include "platform/db/db.h"
#include "platform/ui/msgbox.h"
#include "shared/core/session/context.h"
#include "shared/core/records/numbering.h"
#include "shared/core/session/startup.h"
#include "shared/recordform/program.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>

using namespace jobdesk;
using benchtime::measure;

namespace {

// Builds a job order with the same header each time and as many lines as asked. The number is used
// as given, and an empty one is how the new-job runs leave the key to SaveJobOrder. The seed
// shifts the plate counts, so that successive runs save different values.
JobOrder plateJob(const QString& number, int seed, int lines = 6)
{
    JobOrder o;
    o.number = number;
    o.fields.insert(QStringLiteral("客戶代號"), QStringLiteral("C00001"));
    o.fields.insert(QStringLiteral("印件名稱"), QStringLiteral("型錄"));
    o.fields.insert(QStringLiteral("收件日期"), QStringLiteral("1151217"));
    o.fields.insert(QStringLiteral("檔案名稱"), QStringLiteral("115-C00001-1217001"));
    for (int i = 0; i < lines; ++i) {
        PlateLine l;
        l[kKind] = QStringLiteral("CTP");
        // Stays within 1 to 4: seed 3 on the third line (i = 2) gives 1 + 5 % 4 = 2. The plate
        // count below repeats it, so the two fields agree on every line.
        l[kFrontPlates] = QString::number(1 + (seed + i) % 4);
        l[kPlateCount] = l[kFrontPlates];
        l[kPlateCode] = QStringLiteral("P%1").arg(1 + i, 4, 10, QChar(u'0'));
        o.lines.push_back(l);
    }
    return o;
}

} // namespace

int main(int argc, char** argv)
{
    // Must come before QApplication, which picks its platform plugin as it is constructed. A
    // platform already set in the environment is kept.
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    const double scale = argc > 1 ? std::atof(argv[1]) : 1.0;
    const int runs = argc > 2 ? std::atoi(argv[2]) : 50;
    orvane::ConnectWindowLayer();
    // Answers every message box with its default, since a box waiting for a click would stall the
    // run.
    ui::setMsgBoxHandler([](const ui::MsgBoxRequest& r) { return r.defaultAnswer(); });

    benchtime::Shop shop;
    QElapsedTimer gen;
    gen.start();
    benchdata::generateAt(shop.fillConnectionString, benchdata::Volumes().scaled(scale));
    // Set before any window is made: frmJobdesk below is constructed without a connection of its
    // own being passed in.
    orvane::ctx.ConnectionString = shop.connectionString;
    orvane::ctx.CurrentUser = orvane::ctx.CurrentAdmin = QStringLiteral("bench");
    orvane::SetGridColors();
    std::printf("bench_jobentry: data scale %.2f generated in %lld ms\n", scale, gen.elapsed());
    int failures = 0;

    db::Connection c = shop.open();
    // A job in the middle of the table that other programs' rows name.
    const QString middle = c.scalar(QStringLiteral(R"(select "工單單號" from "製版批價明細" order by "工單單號" limit 1 offset ?)"),
                                    {std::max(0, c.scalar(QStringLiteral(R"(select count(*) from "製版批價明細")")).toInt() / 2)})
                               .toString();
    // Each run renames the job that the run before left behind, so the key returned by the save
    // has to be carried forward as the next oldKey.
    QString current = middle;
    qint64 saved = 0;
    if (measure("edit save with renumbering of a 6-line job", runs, [&](int i) {
            SaveRequest r;
            r.kind = SaveKind::Edit;
            r.oldKey = current;
            r.keyRenamed = true;
            // Gives a new nine-digit number per run: i = 0 makes 199100001 and i = 1 makes
            // 199100002, so a run does not rename the job to the number it already has.
            const QString next = QStringLiteral("199%1").arg(100001 + i, 6, 10, QChar(u'0'));
            r.order = plateJob(next, i);
            current = SaveJobOrder(c, r);
            // Counts the lines under the new number, inside the measured step, so this query's
            // time is part of the figure.
            saved += c.scalar(QStringLiteral(R"(select count(*) from "製版明細" where "工單單號" = ?)"), {current}).toLongLong();
        }) > 20)
        ++failures;
    benchtime::rowsHandled("plate lines saved", saved);
    // The round trips stay the same whatever the number of lines.
    for (const int lines : {6, 10, 30}) {
        qint64 made = 0;
        // The label is a temporary QByteArray; it lives until the whole condition is evaluated, so
        // the pointer stays valid throughout measure.
        if (measure(("new " + QByteArray::number(lines) + "-line job").constData(), runs, [&](int i) {
                orvane::DrawnNumber d;
                SaveRequest r;
                // No number is given, so the lines can be counted only under the one SaveJobOrder
                // returns.
                r.order = plateJob(QString(), i, lines);
                r.drawn = &d;
                const QString number = SaveJobOrder(c, r);
                made += c.scalar(QStringLiteral(R"(select count(*) from "製版明細" where "工單單號" = ?)"), {number}).toLongLong();
            }) > 20)
            ++failures;
        benchtime::rowsHandled("plate lines saved", made);
    }
    qint64 read = 0;
    if (measure("ReadJob (header, customer, lines of one job)", runs, [&](int i) {
            // Only the first five characters of middle are used from here on, as the edit runs
            // have renumbered that job. With middle 114110123, run 0 reads 114110001 and run 1
            // reads 114110002.
            const JobView v = ReadJob(c, middle.left(5) + QStringLiteral("%1").arg(1 + i, 4, 10, QChar(u'0')));
            // A job found counts as its header plus its lines, so six lines add 7; a number that
            // does not exist adds 0.
            read += v.found ? 1 + qint64(v.lines.size()) : 0;
        }) > 50)
        ++failures;
    benchtime::rowsHandled("job headers and lines read", read);

    benchtime::Samples opening;
    // The clock starts before the constructor, and the window is opened just once, so the reported
    // figure rests on a single sample.
    const benchtime::Run run;
    auto* w = new frmJobdesk;
    w->show();
    benchtime::settle([&] { return w->firstActivationDone(); });
    run.into(opening);
    const double opened = benchtime::report("frmJobdesk constructed to the newest job shown", std::move(opening));
    if (opened > 200)
        ++failures;
    benchtime::rowsHandled("newest job shown", w->CurrentKey().isEmpty() ? 0 : 1);
    qint64 newest = 0;
    if (measure("SelectNewestKey", runs, [&](int) {
            w->SelectNewestKey();
            newest += w->CurrentKey().isEmpty() ? 0 : 1;
        }) > 50)
        ++failures;
    benchtime::rowsHandled("newest keys found", newest);
    // Starts from the month's first serial instead of the newest job selected above, so that Page
    // Down has jobs ahead of it.
    w->ShowRecordByKey(middle.left(5) + QStringLiteral("0001"));
    qint64 shown = 0;
    if (measure("Page Down with display", runs, [&](int) {
            const QString before = w->CurrentKey();
            w->MoveNextRecord();
            // Counts only the moves that changed the key; a Page Down that stays on the same job
            // adds nothing.
            shown += w->CurrentKey() != before ? 1 : 0;
        }) > 50)
        ++failures;
    benchtime::rowsHandled("jobs shown", shown);
    // The window has no parent to delete it, and it has to go while the application object still
    // exists.
    delete w;
    std::printf("bench_jobentry: %s\n", failures ? "SLOWER THAN THE TARGETS" : "all within the targets");
    return failures || benchtime::benchExitCode() ? 1 : 0;
}
