#pragma once
// Timing helpers of the benchmark programs: a step run n times with its median, 95th
// percentile and maximum printed, and an event loop run until a window is done.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace benchtime {

// Returns the median in milliseconds.
inline double measure(const char* what, int n, const std::function<void(int)>& f)
{
    std::vector<double> ms;
    QElapsedTimer t;
    for (int i = 0; i < n; ++i) {
        t.start();
        f(i);
        ms.push_back(double(t.nsecsElapsed()) / 1e6);
    }
    std::sort(ms.begin(), ms.end());
    std::printf("%-48s n=%4d  median %8.2f ms  p95 %8.2f ms  max %8.2f ms\n", what, n, ms[ms.size() / 2],
                ms[size_t(double(ms.size()) * 0.95)], ms.back());
    return ms[ms.size() / 2];
}

inline void settle(const std::function<bool()>& done)
{
    while (!done())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

} // namespace benchtime
