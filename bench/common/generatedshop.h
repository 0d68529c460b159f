#pragma once
// The generated shop (bench/datagen) at a scale as the workstation's database, the window
// layer connected, the grid colours set and "today" in the generated range's last month;
// prints how long the generation took. A benchmark that uses it links orvane_benchdata.
#include "bench/common/benchshop.h"
#include "bench/datagen/datagen.h"
#include "shared/core/session/context.h"
#include "shared/core/session/startup.h"
#include "shared/core/values/clock.h"
#include "shared/recordform/program.h"

#include <QElapsedTimer>
#include <cstdio>

namespace benchtime {

struct GeneratedShop {
    Shop shop;
    GeneratedShop(const char* bench, double scale)
    {
        orvane::ConnectWindowLayer();
        orvane::SetFixedNow(QDateTime(QDate(2025, 12, 15), QTime(10, 0))); // the records run to 114/12
        QElapsedTimer gen;
        gen.start();
        benchdata::generateAt(shop.fillConnectionString, benchdata::Volumes().scaled(scale));
        orvane::ctx.ConnectionString = shop.connectionString;
        orvane::SetGridColors();
        std::printf("%s: data scale %.2f generated in %lld ms\n", bench, scale, gen.elapsed());
    }
};

} // namespace benchtime
