// The customer lookup window over 5,000 customers: from constructing the window to its
// list filled and painted, for an empty key (every row), a key that matches a few rows
// and a key that matches nothing (the fallback to every row).
// bench_lookups [data folder]; the folder is generated when it has no database yet.
#include "bench/common/benchtime.h"
#include "bench/datagen/datagen.h"
#include "platform/db/db.h"
#include "platform/grid/listgrid.h"
#include "shared/core/session/context.h"
#include "shared/core/session/startup.h"
#include "shared/lookups/lookupwindow.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <algorithm>
#include <cstdio>
#include <vector>

static void report(const char* what, int rows, std::vector<double> ms)
{
    std::sort(ms.begin(), ms.end());
    double sum = 0;
    for (double m : ms)
        sum += m;
    std::printf("%-48s rows %5d  n=%3zu  median %8.2f ms  p95 %8.2f ms  mean %8.2f ms\n", what, rows, ms.size(),
                ms[ms.size() / 2], ms[size_t(double(ms.size()) * 0.95)], sum / double(ms.size()));
}

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    const QStringList a = app.arguments();
    const QString folder = a.size() > 1 ? a[1] : QDir::temp().filePath(QStringLiteral("orvane-bench-lookups"));
    const QString path = QDir(folder).filePath(QStringLiteral("Orvane.mdb"));
    if (!QFileInfo::exists(path)) {
        benchdata::Volumes v;
        v.customers = 5000;
        v.vendors = 100;
        v.employees = 100;
        v.banks = 100;
        v.jobs = 100;
        v.purchases = 100;
        v.writeOffLines = 100;
        benchdata::generate(folder, v);
    }
    orvane::ctx.ConnectionString = QStringLiteral("Data Source=") + path;
    orvane::SetGridColors();
    const int customers =
        db::Connection::open(orvane::ctx.ConnectionString).scalar(QStringLiteral(R"(select count(*) from "客戶資料")")).toInt();
    std::printf("database: %s, %d customers\n", qPrintable(path), customers);

    for (const auto& [what, key] : {std::pair{"customer lookup, empty key (every row)", QString()},
                                    std::pair{"customer lookup, key C0001 (ten rows)", QStringLiteral("C0001")},
                                    std::pair{"customer lookup, no match (fallback, every row)", QStringLiteral("ZZZ")}}) {
        std::vector<double> ms;
        int rows = 0;
        for (int i = 0; i < 30; ++i) {
            QElapsedTimer t;
            t.start();
            {
                frm客戶輔助視窗 w(key);
                w.show();  // the first showing fills the list
                w.repaint();
                rows = w.MSHFlexGrid1->rowCount();
                w.close();
            }
            ms.push_back(double(t.nsecsElapsed()) / 1e6);
        }
        report(what, rows, ms);
        benchtime::rowsHandled(what, rows);
    }
    return benchtime::benchExitCode();
}
