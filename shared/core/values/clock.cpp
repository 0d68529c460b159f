#include "shared/core/values/clock.h"

#include <QMutex>
#include <QtGlobal>

namespace orvane {

namespace {
QMutex& clockMutex()
{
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
    if (fixed.isValid())
        return fixed;
    // A program started over a shop whose days lie elsewhere (the self-check over a generated
    // shop) takes that shop's today from ORVANE_TODAY ("yyyy-MM-dd"), the time running.
    static const QDate shopToday = QDate::fromString(qEnvironmentVariable("ORVANE_TODAY"), Qt::ISODate);
    const QDateTime now = QDateTime::currentDateTime();
    return shopToday.isValid() ? QDateTime(shopToday, now.time()) : now;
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
    fixedNow() = previous_;
}

} // namespace orvane
