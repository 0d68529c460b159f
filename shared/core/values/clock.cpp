/*
 * Gives the system time unless a valid fixed time is stored. One mutex guards that stored value
 * wherever it is read or replaced.
 */
#include "shared/core/values/clock.h"

#include <QMutex>

namespace orvane {

namespace {
QMutex& clockMutex()
{
    // Built on first use, so it is ready even for a caller running during static initialisation.
    static QMutex m;
    return m;
}
QDateTime& fixedNow()
{
    static QDateTime fixed;
    return fixed;
}
} // namespace

QDateTime Now()
{
    QMutexLocker lock(&clockMutex());
    const QDateTime& fixed = fixedNow();
    // The result is copied out before the lock is released, so the reference to the shared value
    // never leaves this function.
    return fixed.isValid() ? fixed : QDateTime::currentDateTime();
}

QDate Today() { return Now().date(); }
QTime TimeNow() { return Now().time(); }

void SetFixedNow(const QDateTime& fixed)
{
    QMutexLocker lock(&clockMutex());
    fixedNow() = fixed;
}

FixedClock::FixedClock(const QDateTime& fixed)
{
    QMutexLocker lock(&clockMutex());
    previous_ = fixedNow();
    fixedNow() = fixed;
}

FixedClock::~FixedClock()
{
    QMutexLocker lock(&clockMutex());
    // Nested scopes must end in reverse order, or an older value comes back too early.
    fixedNow() = previous_;
}

} // namespace orvane
