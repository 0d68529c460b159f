// Leave, lateness and overtime records on a generated data folder (50,000 leave, 30,000
// lateness and 100,000 overtime rows over three years): the add save with its drawn number
// in each window, the query panel's first listing, a year's leave list, a month's leave and
// lateness confirmation sheets and a month's overtime list laid out.
//   bench_attendance [scale] [runs]
#include "bench/common/benchshop.h"
#include "bench/common/benchtime.h"
#include "bench/datagen/datagen.h"

#include "programs/latefine/frmlatefine.h"
#include "programs/latefine/rptlateness.h"
#include "programs/leavedesk/frmleavedesk.h"
#include "programs/leavedesk/rptleave.h"
#include "programs/overtimedesk/frmovertimedesk.h"
#include "programs/overtimedesk/rptovertime.h"

#include "platform/report/document.h"
#include "platform/ui/msgbox.h"
#include "shared/core/exchange.h"
#include "shared/core/session/context.h"
#include "shared/core/session/startup.h"
#include "shared/core/values/clock.h"
#include "shared/recordform/program.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <cstdio>

using benchtime::measure;

namespace {

// An employee as Enter or the lookup leaves it, then the save.
void saveNew(orvane::attendance::AttendanceForm& w, int run)
{
    // Codes cycle through E0001 to E0400: run 0 gives E0001, run 399 gives E0400 and run 400
    // starts over at E0001.
    w.txt員工代號->setText(QStringLiteral("E%1").arg(run % 400 + 1, 4, 10, QChar(u'0')));
    w.lbl員工姓名->setText(QStringLiteral("員工"));
    w.SaveRecord();
}

// Returns how many of its two targets the window missed, 0 to 2. The saves are timed first, in add
// mode, then the listing from edit mode. addGoal is in milliseconds and is compared with the
// median, so a few slow saves alone do not miss it.
int timeWindow(orvane::attendance::AttendanceForm& w, const char* name, int runs, double addGoal = 20)
{
    int failures = 0;
    w.show();
    // Pumps events until the window's first activation is over, so that this work stays out of the
    // first timed save. There is no timeout: a window that never reports it done keeps the
    // benchmark here.
    benchtime::settle([&] { return w.firstActivationDone(); });
    w.EnterAddMode();
    const QByteArray add = QByteArray(name) + " add save with its drawn number";
    qint64 saved = 0;
    if (measure(add.constData(), runs, [&](int i) {
            // A save counts only if the current key differs afterwards. If none does, saved stays
            // 0 and rowsHandled marks the step FAILED.
            const QString before = w.CurrentKey();
            saveNew(w, i);
            saved += w.CurrentKey() != before ? 1 : 0;
        }) > addGoal)
        ++failures;
    std::printf("  (the last number %s)\n", qPrintable(w.CurrentKey()));
    benchtime::rowsHandled("records saved", saved);
    QString count;
    w.EnterEditMode();
    const QByteArray query = QByteArray(name) + " query panel, first listing";
    // A third of the runs but at least five: 30 runs give 10 listings, 9 give 5. The count kept is
    // the last listing's.
    if (measure(query.constData(), std::max(5, runs / 3), [&](int) {
            w.EnterQueryMode();
            count = w.statusPanel(2)->text();
            w.ReturnFromPanel();
        }) > 100)
        ++failures;
    benchtime::rowsHandled("records listed", benchtime::countedRows(count));
    w.hide();
    return failures;
}

} // namespace

int main(int argc, char** argv)
{
    // Set before QApplication is constructed, which is when Qt picks its platform plugin. A
    // platform already named in the environment is kept.
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    // Text that is no number reads as 0, which scaled() turns into one row of each kind and twelve
    // employees.
    const double scale = argc > 1 ? std::atof(argv[1]) : 1.0;
    const int runs = argc > 2 ? std::atoi(argv[2]) : 30;
    orvane::ConnectWindowLayer();
    // Every question answered Yes, every notice closed.
    ui::setMsgBoxHandler([](const ui::MsgBoxRequest& r) {
        return r.answers().contains(ui::Answer::Yes) ? ui::Answer::Yes : r.defaultAnswer();
    });
    // The generated records run to 114/12; "today" in the last month, on a day with records.
    orvane::SetFixedNow(QDateTime(QDate(2025, 12, 15), QTime(10, 0)));

    // Lives to the end of main, outside the window blocks below, so each window is gone before the
    // destructor drops the database.
    benchtime::Shop shop;
    QElapsedTimer gen;
    gen.start();
    // Drops and recreates the database before filling it, over the direct route where one is set;
    // the windows then use connectionString, with any hop in the way.
    benchdata::generateAt(shop.fillConnectionString, benchdata::Volumes().scaled(scale));
    orvane::ctx.ConnectionString = shop.connectionString;
    orvane::SetGridColors();
    std::printf("bench_attendance: data scale %.2f generated in %lld ms\n", scale, gen.elapsed());
    int failures = 0;

    {
        leavedesk::frmLeavedesk w;
        failures += timeWindow(w, "Leavedesk", runs);
    }
    {
        latefine::frmLatefine w;
        failures += timeWindow(w, "Latefine", runs);
    }
    {
        overtimedesk::frmOvertimedesk w;
        failures += timeWindow(w, "Overtimedesk", runs, 10);
    }

    {
        // ROC dates: 114 + 1911 = 2025, so this runs from 1 January to 31 December 2025.
        const orvane::attendance::AttendanceRequest request{QString(), QStringLiteral("1140101"), QStringLiteral("1141231"),
                                                           QString()};
        int pages = 0;
        if (measure("a year's leave list laid out", std::max(3, runs / 10), [&](int) {
                // Built anew in each run, so constructing the report is part of the measured time.
                leavedesk::rpt請假明細表 r(request);
                r.setCompany(orvane::CompanyNamed(QStringLiteral("大同彩色製版股份有限公司")));
                pages = r.run().pageCount();
            }) > 5000)
            ++failures;
        benchtime::rowsHandled("pages laid out", pages);
    }
    {
        // 11411 is November 2025, the month before the fixed today. As text, 9999999 sorts after
        // any seven-digit ROC date, so it cuts off none.
        const orvane::attendance::AttendanceRequest request{QStringLiteral("11411"), QString(), QStringLiteral("9999999"),
                                                           QString()};
        int pages = 0;
        // A fifth of the runs but at least three: 30 runs give 6.
        if (measure("a month's leave confirmation sheet laid out", std::max(3, runs / 5), [&](int) {
                leavedesk::rpt請假確認單 r(request);
                pages = r.run().pageCount();
            }) > 1000)
            ++failures;
        benchtime::rowsHandled("pages laid out", pages);
    }

    {
        const orvane::attendance::AttendanceRequest request{QStringLiteral("11411"), QString(), QStringLiteral("9999999"),
                                                           QString()};
        int pages = 0;
        if (measure("a month's lateness confirmation sheet laid out", std::max(3, runs / 5), [&](int) {
                latefine::rpt遲到確認單 r(request);
                pages = r.run().pageCount();
            }) > 1000)
            ++failures;
        // Pages stand in for rows here: a sheet laid out with no pages fails the run.
        benchtime::rowsHandled("pages laid out", pages);
    }

    {
        const orvane::attendance::AttendanceRequest request{QStringLiteral("11411"), QString(), QStringLiteral("9999999"),
                                                           QString()};
        int pages = 0;
        if (measure("a month's overtime list laid out", std::max(3, runs / 5), [&](int) {
                overtimedesk::rpt加班明細表 r(request);
                pages = r.run().pageCount();
            }) > 1000)
            ++failures;
        benchtime::rowsHandled("pages laid out", pages);
    }

    // Missed targets are only printed. The exit code is 1 when some step handled no rows, so a
    // slow but complete run still exits with 0.
    if (failures)
        std::printf("%d timing target(s) missed\n", failures);
    return benchtime::benchExitCode();
}
