// The record form's neighbour moves over a shop of 200,000 jobs: a small instance over
// 製版資料 browsing by receiving date, then number, and one by number alone. Each Page Down
// step reads one neighbour and displays it. Exits non-zero when a median exceeds 5 ms.
//
//     bench_recordform_jobs [data folder made by orvane-gendata] [steps]
// Without a folder it generates one (200,000 jobs) in a temporary folder.
#include "bench/common/benchtime.h"
#include "bench/datagen/datagen.h"
#include "platform/db/db.h"
#include "platform/ui/msgbox.h"
#include "shared/core/session/context.h"
#include "shared/core/session/startup.h"
#include "shared/recordform/program.h"
#include "shared/recordform/recordform.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// Compares two orderings of one record form by driving a real window and timing each move. jobSpec
// describes the form, JobForm adds the fields, and run walks forward with display, then goes
// backward timing the read and the display apart. The key last seen is carried in before through
// both loops, so a move is judged against the position it started from. main sets the platform,
// the message box handler and the connection string before run builds a form, and both runs must
// pass for a zero exit.
orvane::RecordFormSpec jobSpec(bool byDate)
{
    orvane::RecordFormSpec s;
    s.title = QStringLiteral("Jobbench");
    s.table = QStringLiteral("製版資料");
    s.keyColumn = QStringLiteral("工單單號");
    s.keyLimit = 9;
    s.captions = orvane::KeyCaptions::all(QStringLiteral("工單單號"));
    s.focusColumn = QStringLiteral("客戶代號");
    // The number follows the date so that jobs received on the same day still have a definite
    // neighbour. Without byDate, keyOrder keeps its default.
    if (byDate)
        s.keyOrder = {QStringLiteral("收件日期"), QStringLiteral("工單單號")};
    s.options.escAsks = false;
    s.options.closeBoxAsks = false;
    return s;
}

class JobForm : public orvane::RecordForm {
public:
    explicit JobForm(bool byDate) : RecordForm(jobSpec(byDate))
    {
        // Rows start 480 apart and are 360 high, which leaves a gap of 120: the six tops are 240,
        // 720, 1200, 1680, 2160 and 2640.
        int y = 240;
        for (const char* c : {"工單單號", "收件日期", "客戶代號", "印件名稱", "成品規格", "工作內容"}) {
            const QString col = QString::fromUtf8(c);
            addTextField(col, QStringLiteral("txt") + col, col + u':', 40, {240, y, 1200, 360}, {1500, y, 4000, 360});
            y += 480;
        }
    }
};

// Takes a copy, so sorting leaves the caller's samples in measured order. An even count gives the
// upper of the two middle values: 500 samples return index 250. The vector must hold at least one
// value.
double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

bool run(const char* what, bool byDate, int steps)
{
    JobForm w(byDate);
    w.show();
    // Activation completes through the event loop, so events are pumped in slices of up to 5 ms
    // until the form reports it done. Otherwise the first steps would be timed on a form still
    // starting up.
    while (!w.firstActivationDone())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    w.MoveFirstRecord();
    std::vector<double> ms;
    QElapsedTimer t;
    QString before = w.CurrentKey();
    for (int i = 0; i < steps; ++i) {
        t.start();
        w.MoveNextRecord();
        ms.push_back(double(t.nsecsElapsed()) / 1e6);
        // A changed key proves that a neighbour was found, and the matching key box proves that it
        // was displayed. Both checks fall outside the timed span.
        if (w.CurrentKey() == before || w.keyBox()->text() != w.CurrentKey()) {
            std::printf("  the step did not reach a new record!\n");
            return false;
        }
        before = w.CurrentKey();
    }
    const double m = median(ms);
    qint64 read = 0, shown = 0;
    {
        std::vector<double> mv, sv;
        for (int i = 0; i < 200; ++i) {
            t.start();
            w.MoveRecord(QStringLiteral("上一筆"));
            mv.push_back(double(t.nsecsElapsed()) / 1e6);
            read += w.CurrentKey() != before ? 1 : 0;
            before = w.CurrentKey();
            t.start();
            w.ShowRecord(w.CurrentKey());
            sv.push_back(double(t.nsecsElapsed()) / 1e6);
            shown += w.keyBox()->text() == w.CurrentKey() ? 1 : 0;
        }
        std::printf("  of which the neighbour read (MoveRecord) median %6.3f ms, the display (ShowRecord) %6.3f ms\n",
                    median(mv), median(sv));
    }
    // Once sorted, the percentile is a plain index: 500 samples give index 475, and the last
    // element is the maximum.
    std::sort(ms.begin(), ms.end());
    std::printf("%-44s n=%4d  median %6.3f ms  p95 %6.3f ms  max %6.3f ms\n", what, steps, m,
                ms[size_t(double(ms.size()) * 0.95)], ms.back());
    // Every step above reached a new job and showed it, or the run stopped there.
    benchtime::rowsHandled("jobs reached and shown", steps);
    benchtime::rowsHandled("neighbours read", read);
    benchtime::rowsHandled("jobs shown", shown);
    return m <= 5.0;
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    const int steps = argc > 2 ? std::atoi(argv[2]) : 500;
    orvane::ConnectWindowLayer();
    int boxes = 0;
    ui::setMsgBoxHandler([&](const ui::MsgBoxRequest& r) {
        ++boxes;
        return r.defaultAnswer();
    });
    QTemporaryDir tmp;
    QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    if (folder.isEmpty()) {
        folder = tmp.path();
        // The job count is set after scaling, so the factor of 0.02 does not reduce it.
        benchdata::Volumes v = benchdata::Volumes().scaled(0.02);
        v.jobs = 200000;
        std::printf("generating 200,000 jobs …\n");
        std::fflush(stdout);
        benchdata::generate(folder, v);
    }
    orvane::ctx.ConnectionString = QStringLiteral("Data Source=") + QDir(folder).filePath(QStringLiteral("Orvane.mdb"));
    orvane::SetGridColors();
    {
        const db::Connection c = db::Connection::open(orvane::ctx.ConnectionString);
        std::printf("bench_recordform_jobs: %d jobs, offscreen\n",
                    c.scalar(QStringLiteral(R"(select count(*) from "製版資料")")).toInt());
    }
    bool ok = run("Page Down with display, by date then number", true, steps);
    // run stands left of && so that the second ordering is measured even when the first has
    // failed.
    ok = run("Page Down with display, by number", false, steps) && ok;
    std::printf("message boxes: %d\n%s\n", boxes, ok ? "within 5 ms" : "OVER 5 ms");
    return ok ? benchtime::benchExitCode() : 1;
}
