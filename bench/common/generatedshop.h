#pragma once
// The generated shop of a benchmark at a scale: made on the engine benchshop.h chooses
// (filled past the hop), the session's connection pointed at it, its time printed.
// Header only: a benchmark that includes it links orvane_benchdata.
#include "bench/common/benchshop.h"
#include "bench/datagen/datagen.h"

#include "shared/core/session/context.h"

#include <QDate>
#include <QElapsedTimer>
#include <cstdio>

namespace benchtime {

// The today of the benchmarks' generated shops: fixed, so that the dates a benchmark asks
// for (its newest month 114/12) are the shop's whatever the machine's date.
inline QDate benchToday() { return QDate(2025, 12, 31); }

struct GeneratedShop : Shop {
    GeneratedShop(const char* bench, double scale)
    {
        orvane::ctx.ConnectionString = connectionString;
        // A kept shop (ORVANE_BENCH_SCHEMA) is filled while it is empty only.
        if (kept && benchdata::holdsData(fillConnectionString)) {
            std::printf("%s: the kept shop\n", bench);
            return;
        }
        QElapsedTimer t;
        t.start();
        benchdata::Volumes v = benchdata::Volumes().scaled(scale);
        v.today = benchToday();
        benchdata::generateAt(fillConnectionString, v);
        std::printf("%s: data scale %.2f generated in %lld ms\n", bench, scale, t.elapsed());
    }
};

} // namespace benchtime
