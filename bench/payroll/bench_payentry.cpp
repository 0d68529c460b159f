// Paydesk's record entry on a generated data folder (500 employees, 36 months of pay
// records, the attendance records of those months): choosing an employee by Enter in the
// code box with its seven gatherings of the month (overtime by category, lateness, leave
// by kind) and the totals, and an edit save that replaces the stored record and corrects
// the annual-leave counts of its employee.
//   bench_payentry [scale] [runs]
#include "bench/common/benchtime.h"
#include "bench/common/generatedshop.h"
#include "bench/common/windowbench.h"

#include "programs/paydesk/frmpaydesk.h"

#include "shared/core/values/clock.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <algorithm>
#include <cstdio>
#include <vector>

using benchtime::measure;

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    const double scale = argc > 1 ? std::atof(argv[1]) : 1.0;
    const int runs = argc > 2 ? std::atoi(argv[2]) : 30;
    orvane::ConnectWindowLayer();
    benchtime::answerQuestionsYes();
    orvane::SetFixedNow(QDateTime(QDate(2025, 12, 15), QTime(10, 0))); // the records run to 114/12
    const benchtime::GeneratedShop shop("bench_payentry", scale);
    orvane::SetGridColors();
    int failures = 0;

    // The last month of the attendance records, and the employees.
    db::Connection conn = db::Connection::open(orvane::ctx.ConnectionString);
    const QString month = conn.scalar(QStringLiteral(R"(select max("發薪月份") from "加班資料")")).toString();
    QStringList codes;
    for (const db::Row& r : conn.query(QStringLiteral(R"(select "員工代號" from "員工資料" order by "員工代號" limit 200)")))
        codes << r.text(0);
    const qint64 gathered =
        conn.scalar(QStringLiteral(R"(select count(*) from "加班資料" where "發薪月份" = ?)"), {month}).toLongLong();

    paydesk::frmPaydesk w;
    w.show();
    benchtime::settle([&] { return w.firstActivationDone(); });
    w.txt薪資月份->setText(month);
    if (measure("employee choice with its seven gatherings", runs, [&](int i) {
            w.txt員工代號->setText(codes[i % codes.size()]);
            w.ChooseEmployeeByEnter();
        }) > 15)
        ++failures;
    std::printf("  (month %s, %lld overtime records in it; last chosen %s, net %s)\n", qPrintable(month), gathered,
                qPrintable(w.lbl員工姓名->text()), qPrintable(w.payBox(QStringLiteral("txt實發金額"))->text()));
    benchtime::rowsHandled("overtime records of the month", gathered);

    // Edit saves of the newest records, each shown first (not timed), with annual leave to
    // take back and add again.
    QStringList keys;
    for (const db::Row& r : conn.query(QStringLiteral(R"(select "薪資單號" from "發薪資料" order by "薪資單號" desc limit 50)")))
        keys << r.text(0);
    conn.exec(QStringLiteral(R"(update "發薪資料" set "特休" = '1' where "薪資單號" >= ?)"), {keys.last()});
    conn = db::Connection();
    w.EnterEditMode();
    double editGoal = 20;
    benchtime::Samples saves;
    qint64 shown = 0;
    for (int i = 0; i < runs && !keys.isEmpty(); ++i) {
        w.ShowRecordByKey(keys[i % keys.size()]);
        shown += w.CurrentKey() == keys[i % keys.size()] ? 1 : 0;
        w.payBox(QStringLiteral("txt特休"))->setText(QStringLiteral("1.5"));
        const benchtime::Run run;
        w.SaveRecord();
        run.into(saves);
    }
    const double median = benchtime::report("edit save with its annual-leave corrections", std::move(saves));
    if (median > editGoal)
        ++failures;
    std::printf("  (last saved %s)\n", qPrintable(w.CurrentKey()));
    benchtime::rowsHandled("pay records saved", shown);
    w.hide();
    return failures == 0 && benchtime::benchExitCode() == 0 ? 0 : 1;
}
