// Memopad on a generated data folder (20,000 memos over five years beside the shop): the
// add save of a memo with its number drawn, the default query listing, and the list of
// every memo laid out.
//   bench_memopad [scale] [runs]
#include "bench/common/benchshop.h"
#include "bench/common/benchtime.h"
#include "bench/datagen/datagen.h"
#include "programs/memopad/frmmemopad.h"
#include "programs/memopad/rptmemopad.h"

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

int main(int argc, char** argv)
{
    // Has to precede QApplication, whose constructor reads the variable to choose the platform
    // plugin; a value set by the caller wins over offscreen.
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    const double scale = argc > 1 ? std::atof(argv[1]) : 1.0;
    const int runs = argc > 2 ? std::atoi(argv[2]) : 30;
    orvane::ConnectWindowLayer();
    // Nobody is there to click, so each message box returns its default answer at once.
    ui::setMsgBoxHandler([](const ui::MsgBoxRequest& r) { return r.defaultAnswer(); });

    benchtime::Shop shop;
    QElapsedTimer gen;
    gen.start();
    benchdata::generateAt(shop.fillConnectionString, benchdata::Volumes().scaled(scale));
    // The window below takes no connection argument, so the shared context must name the generated
    // shop before it is constructed.
    orvane::ctx.ConnectionString = shop.connectionString;
    orvane::SetGridColors();
    std::printf("bench_memopad: data scale %.2f generated in %lld ms\n", scale, gen.elapsed());
    int failures = 0;

    memopad::frmMemopad w;
    w.show();
    // Waits out the first activation, so that the window's opening work does not fall into the
    // first measured save.
    benchtime::settle([&] { return w.firstActivationDone(); });
    db::Connection c = db::Connection::open(shop.connectionString);
    // The generated shop already holds memos, so this baseline is subtracted later to leave just
    // those the measured runs added.
    const qint64 memosBefore = c.scalar(QStringLiteral(R"(select count(*) from "Memopad")")).toLongLong();
    if (measure("add save of a memo, its number drawn", runs, [&](int i) {
            // Add mode is entered only when the window is not in it already; when it is needed,
            // the switch is timed along with the save.
            if (w.FormMode() != orvane::kModeAdd)
                w.EnterAddMode();
            w.findChild<QLineEdit*>(QStringLiteral("txt對象"))->setText(QStringLiteral("王先生%1").arg(i));
            w.SaveRecord();
        }) > 20)
        ++failures;
    benchtime::rowsHandled("memos saved", c.scalar(QStringLiteral(R"(select count(*) from "Memopad")")).toLongLong() - memosBefore);

    // A third of the runs but at least five: the default 30 gives 10, while 6 gives 5.
    if (measure("default memo query listing", std::max(5, runs / 3), [&](int) {
            w.EnterEditMode(); // the next entry starts from the defaults
            w.EnterQueryMode();
        }) > 100)
        ++failures;
    // Read once after the last run from the text of the window's status panel, so it stands for
    // one listing, not the sum of them.
    benchtime::rowsHandled("memos listed", benchtime::countedRows(w.statusPanel(2)->text()));

    int pages = 0;
    if (measure("the list of every memo laid out", 3, [&](int) {
            // A new report object is built in each run, so its construction is timed with the
            // layout; pages keeps the count of the last run.
            memopad::rptMemopad資料表 r(orvane::PrintRequest::all());
            r.setCompany(orvane::CompanyNamed(QStringLiteral("東方製版")));
            pages = r.run().pageCount();
        }) > 2000)
        ++failures;
    benchtime::rowsHandled("pages laid out", pages);

    if (failures)
        std::printf("%d timing target(s) missed\n", failures);
    return benchtime::benchExitCode();
}
