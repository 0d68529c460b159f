#pragma once
// The suite's one clock. Every "today", "now" and stamp a program shows or stores comes
// from here, so that tests can fix the time and a run over midnight sees one date.
#include <QDate>
#include <QDateTime>
#include <QTime>

namespace orvane {

// The local date and time; a fixed value while one is set.
QDateTime Now();
QDate Today();
QTime TimeNow();

// Fixes the clock (an invalid value lets it run again). Meant for tests.
void SetFixedNow(const QDateTime& fixed);

// Fixes the clock for one scope, restoring what it was.
class FixedClock {
public:
    explicit FixedClock(const QDateTime& fixed);
    ~FixedClock();
    FixedClock(const FixedClock&) = delete;
    FixedClock& operator=(const FixedClock&) = delete;

private:
    QDateTime previous_;
};

} // namespace orvane
