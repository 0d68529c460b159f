// Personnelbook's writes on the generated volumes, through the window as the clerk runs
// them (the boxes answered Yes): an edit save that changes nothing, a name change of an
// employee on 2,000 jobs (and customers and attendance rows), and a refused delete.
// bench_staff [data folder]; the folder is generated (200,000 jobs) when it has no database
// yet, or when its jobs carry no staff codes.
#include "bench/common/benchtime.h"
#include "bench/datagen/datagen.h"
#include "platform/db/db.h"
#include "platform/ui/msgbox.h"
#include "shared/core/session/context.h"
#include "shared/core/session/startup.h"
#include "shared/staff/employeeform.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLineEdit>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

// Takes the samples by value, so sorting them leaves the caller's vector alone. The median is the
// element at size / 2: for 20 samples that is index 10, the eleventh smallest. At least one sample
// is needed, since the median and the maximum are read by position. A median equal to the target
// still counts as ok, and SLOW is only printed, not passed on to the exit code.
void print(const char* what, std::vector<double> ms, double target)
{
    std::sort(ms.begin(), ms.end());
    double sum = 0;
    for (double m : ms)
        sum += m;
    const double median = ms[ms.size() / 2];
    std::printf("%-52s n=%2zu  median %8.2f ms  max %8.2f ms  mean %8.2f ms  target %6.0f ms  %s\n", what, ms.size(),
                median, ms.back(), sum / double(ms.size()), target, median <= target ? "ok" : "SLOW");
}

// One sample per call, in running order and with no warm-up, so a slow first call counts too.
// Nanoseconds become milliseconds with their fraction: 2,500,000 ns gives 2.5.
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

QString ensureFolder(const QString& folder, const benchdata::Volumes& v)
{
    const QString path = QDir(folder).filePath(QStringLiteral("Orvane.mdb"));
    bool fresh = !QFileInfo::exists(path);
    if (!fresh) {
        db::Connection c = db::Connection::openFile(path);
        // The employee the benchmark edits must appear as 接稿代號 on at least one job. Without that
        // the rename would have no such jobs to reach, so a count of 0 has the folder generated
        // again. The connection ends with this block, before generate writes to the same folder.
        fresh = c.scalar(QStringLiteral(R"(select count(*) from "製版資料" where "接稿代號" = 'E0001')")).toInt() == 0;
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
    // Must come before QApplication is constructed, because Qt picks its platform plugin there. A
    // value already set is kept, so the window can still be shown on a real screen.
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    const QStringList a = app.arguments();
    const QString folder = a.size() > 1 ? a[1] : QDir::temp().filePath(QStringLiteral("orvane-bench-staff"));
    const QString path = ensureFolder(folder, benchdata::Volumes());
    orvane::ctx.ConnectionString = QStringLiteral("Data Source=") + path;
    orvane::SetGridColors();
    db::Connection c = db::Connection::open(orvane::ctx.ConnectionString);
    const QString employee = QStringLiteral("E0001");
    // The five staff columns are joined by or, so a job on which the employee holds several posts
    // counts once. The code is bound five times, once for each placeholder.
    auto jobsOf = [&] {
        return c.scalar(QStringLiteral(R"(select count(*) from "製版資料" where "接稿代號" = ? or "業務代號" = ? or
                                          "廠務代號" = ? or "中班廠務代號" = ? or "夜班廠務代號" = ?)"),
                        {employee, employee, employee, employee, employee})
            .toInt();
    };
    std::printf("database: %s, %s on %d jobs\n", qPrintable(path), qPrintable(employee), jobsOf());

    // Declared before the window, so it outlives the window and the handler can write to it
    // throughout. It keeps just the newest box's text, which after the deletes is their refusal.
    QString lastBox;
    ui::setMsgBoxHandler([&lastBox](const ui::MsgBoxRequest& r) {
        lastBox = r.text;
        return ui::Answer::Yes;
    });
    frmPersonnelbook w;
    w.show();
    w.ShowFirstRecordOnce();
    w.ShowRecordByKey(employee);
    // Found by object name at run time: if the form renames this box, the code still compiles but
    // the pointer is null and the setText below crashes.
    auto* name = w.findChild<QLineEdit*>(QStringLiteral("txt員工姓名"));

    qint64 saved = 0;
    print("edit save, nothing changed", timeIt(20, [&] {
              w.SaveRecord();
              saved += w.CurrentKey() == employee ? 1 : 0;
          }),
          100);
    benchtime::rowsHandled("employees saved", saved);
    // Numbers the names 王大明1 to 王大明20, so that each save has a real change to carry into the jobs.
    // A repeated name would measure the unchanged save again.
    int n = 0;
    print("edit save, new name (2,000 jobs and more)", timeIt(20, [&] {
              name->setText(QStringLiteral("王大明%1").arg(++n));
              w.SaveRecord();
          }),
          100);
    // The box still holds the twentieth name, so this counts jobs that carry it in at least one of
    // the five name columns. Earlier names were replaced by later saves.
    const qint64 named = c.scalar(QStringLiteral(R"(select count(*) from "製版資料" where "接稿人員" = ? or "業務人員" = ? or
                                            "廠務人員" = ? or "中班廠務人員" = ? or "夜班廠務人員" = ?)"),
                                  {name->text(), name->text(), name->text(), name->text(), name->text()})
                             .toLongLong();
    std::printf("  jobs named %s: %lld\n", qPrintable(name->text()), static_cast<long long>(named));
    benchtime::rowsHandled("jobs renamed (by the last save)", named);
    print("refused delete", timeIt(20, [&] { w.DeleteRecord(employee); }), 100);
    std::printf("  %s\n", qPrintable(lastBox));
    // Still 1 when the deletes were refused. A delete that went through would leave 0 here, and
    // the later rounds would have timed a missing employee.
    benchtime::rowsHandled("employee kept (every delete refused)",
                           c.scalar(QStringLiteral(R"(select count(*) from "員工資料" where "員工代號" = ?)"), {employee}).toLongLong());
    return benchtime::benchExitCode();
}
