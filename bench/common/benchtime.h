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

// The thread's CPU time so far, in milliseconds.
inline double cpuNow()
{
    timespec s{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &s);
    return double(s.tv_sec) * 1e3 + double(s.tv_nsec) / 1e6;
}

// What each run of a step took: wall clock and CPU time in milliseconds, round trips.
struct Samples {
    std::vector<double> ms, cpu;
    std::vector<qint64> trips;
};

// Prints a step's figures; returns the median in milliseconds.
inline double report(const char* what, Samples s)
{
    std::sort(s.ms.begin(), s.ms.end());
    std::sort(s.cpu.begin(), s.cpu.end());
    std::sort(s.trips.begin(), s.trips.end());
    const size_t n = s.ms.size();
    std::printf("%-48s n=%4d  median %8.2f ms  p95 %8.2f ms  max %8.2f ms  cpu %7.2f ms  trips %5lld\n", what, int(n),
                s.ms[n / 2], s.ms[size_t(double(n) * 0.95)], s.ms.back(), s.cpu[n / 2],
                static_cast<long long>(s.trips[n / 2]));
    return s.ms[n / 2];
}

// A run started: what it took so far goes into samples (a step timed by hand, or up to
// a point inside it).
struct Run {
    double cpu = cpuNow();
    qint64 trips = db::roundTrips();
    QElapsedTimer t;
    Run() { t.start(); }
    void into(Samples& s) const
    {
        s.ms.push_back(double(t.nsecsElapsed()) / 1e6);
        s.cpu.push_back(cpuNow() - cpu);
        s.trips.push_back(db::roundTrips() - trips);
    }
};

// Returns the median in milliseconds.
inline double measure(const char* what, int n, const std::function<void(int)>& f)
{
    Samples s;
    for (int i = 0; i < n; ++i) {
        const Run run;
        f(i);
        run.into(s);
    }
    return report(what, std::move(s));
}

// What a step handled: printed under it. A step that should handle rows and handled none
// measured nothing: it is marked FAILED and the run's exit code (benchExitCode) says so.
inline int& emptySteps()
{
    static int n = 0;
    return n;
}
inline qint64 rowsHandled(const char* what, qint64 rows)
{
    std::printf("  %s: %lld rows\n", what, static_cast<long long>(rows));
    if (rows <= 0) {
        std::printf("FAILED: %s handled no rows, so it measured nothing\n", what);
        ++emptySteps();
    }
    return rows;
}
inline int benchExitCode() { return emptySteps() == 0 ? 0 : 1; }
// The rows a status bar's count names: its digits ("共 12 筆" → 12).
inline qint64 countedRows(const QString& status)
{
    QString digits;
    for (const QChar ch : status)
        if (ch.isDigit())
            digits += ch;
    return digits.toLongLong();
}

inline void settle(const std::function<bool()>& done)
{
    while (!done())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

} // namespace benchtime
