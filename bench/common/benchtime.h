#pragma once
// Timing helpers of the benchmark programs: a step run n times with its median, 95th
// percentile and maximum printed, and an event loop run until a window is done. Beside the
// wall-clock figures, the median of the CPU time the step's thread spent: on a loaded machine
// the wall clock also counts the waits for a core, the CPU time does not (nor the server's work);
// and the median of the step's round trips to the database (db::roundTrips(): on the server
// what a network hop delays, on the file the statements run).
#include "platform/db/db.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>
#include <vector>

namespace benchtime {

// Returns the median in milliseconds.
inline double measure(const char* what, int n, const std::function<void(int)>& f)
{
    const auto cpuNow = [] {
        timespec s{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &s);
        return double(s.tv_sec) * 1e3 + double(s.tv_nsec) / 1e6;
    };
    std::vector<double> ms, cpu;
    std::vector<qint64> trips;
    QElapsedTimer t;
    for (int i = 0; i < n; ++i) {
        const double c0 = cpuNow();
        const qint64 r0 = db::roundTrips();
        t.start();
        f(i);
        ms.push_back(double(t.nsecsElapsed()) / 1e6);
        cpu.push_back(cpuNow() - c0);
        trips.push_back(db::roundTrips() - r0);
    }
    std::sort(ms.begin(), ms.end());
    std::sort(cpu.begin(), cpu.end());
    std::sort(trips.begin(), trips.end());
    std::printf("%-48s n=%4d  median %8.2f ms  p95 %8.2f ms  max %8.2f ms  cpu %7.2f ms  trips %5lld\n", what, n,
                ms[ms.size() / 2], ms[size_t(double(ms.size()) * 0.95)], ms.back(), cpu[cpu.size() / 2],
                static_cast<long long>(trips[trips.size() / 2]));
    return ms[ms.size() / 2];
}

inline void settle(const std::function<bool()>& done)
{
    while (!done())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

} // namespace benchtime
