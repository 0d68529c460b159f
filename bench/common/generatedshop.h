#pragma once
// The generated shop of a benchmark at a scale: made on the engine benchshop.h chooses
// (filled past the hop), the session's connection pointed at it, its time printed.
// Header only: a benchmark that includes it links orvane_benchdata.
#include "bench/common/benchshop.h"
#include "bench/datagen/datagen.h"

#include "shared/core/session/context.h"

#include <QElapsedTimer>
#include <cstdio>

namespace benchtime {

struct GeneratedShop : Shop {
    GeneratedShop(const char* bench, double scale)
    {
        QElapsedTimer t;
        t.start();
        benchdata::generateAt(fillConnectionString, benchdata::Volumes().scaled(scale));
        orvane::ctx.ConnectionString = connectionString;
        std::printf("%s: data scale %.2f generated in %lld ms\n", bench, scale, t.elapsed());
    }
};

} // namespace benchtime
