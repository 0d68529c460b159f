#pragma once
// What the report centre's benchmarks share: their data folder of the generated shop, the
// verdict line under a step, and the page count and PDF of a laid-out month.
#include "bench/common/benchtime.h"
#include "bench/datagen/datagen.h"
#include "platform/db/db.h"
#include "platform/report/document.h"
#include "platform/report/render.h"

#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <cstdio>
#include <functional>

namespace reportbench {

// The folder's database: generated when there is none, or when stale says the one there
// lacks what the benchmark reads.
inline QString ensureFolder(const QString& folder, const std::function<bool(db::Connection&)>& stale)
{
    const QString path = QDir(folder).filePath(QStringLiteral("Orvane.mdb"));
    bool fresh = !QFileInfo::exists(path);
    if (!fresh) {
        db::Connection c = db::Connection::openFile(path);
        fresh = stale(c);
    }
    if (fresh) {
        QElapsedTimer t;
        t.start();
        benchdata::Volumes v;
        v.today = QDate(2025, 12, 31); // the benchmarks' fixed today (generatedshop.h)
        benchdata::generate(folder, v, [](const QString& s) { std::printf("  %s\n", qPrintable(s)); });
        std::printf("generated %s in %.1f s\n", qPrintable(path), double(t.elapsed()) / 1000.0);
    }
    return path;
}

inline void verdict(double median, double target)
{
    std::printf("%48s target %6.0f ms  %s\n", "", target, median <= target ? "ok" : "SLOW");
}

// A month laid out by run (rows read and pages), then written as PDF into pdf.
inline void layoutAndPdf(const char* name, const std::function<report::Document()>& run, const QString& pdf,
                         double layoutTarget, double pdfTarget)
{
    report::Document doc;
    std::printf("%s\n", name);
    verdict(benchtime::measure("  laid out (rows read and pages)", 3, [&](int) { doc = run(); }), layoutTarget);
    benchtime::rowsHandled("pages laid out", doc.pageCount());
    verdict(benchtime::measure("  written as PDF", 3, [&](int) { report::writePdf(doc, pdf); }), pdfTarget);
}

} // namespace reportbench
