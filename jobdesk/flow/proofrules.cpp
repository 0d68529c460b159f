/*
 * Turns the stamps of a proof round into minutes, and the minutes of four rounds into hours and a
 * duration text. The functions keep no state; the caller supplies the year that the stamps lack.
 */
#include "jobdesk/flow/proofrules.h"

#include "shared/core/records/steps.h"

#include <QDateTime>

#include <cmath>

namespace jobdesk::flow {

using namespace orvane;

namespace {

std::optional<QDateTime> at(const QString& stamp, int year)
{
    const QString s = stamp.trimmed();
    // Whatever stands between the two halves is skipped: 05/21-14:30 with 2024 becomes 2024/05/21
    // 14:30.
    const QString text = QString::number(year) + QLatin1Char('/') + s.left(5) + QLatin1Char(' ') + s.right(5);
    const QDateTime d = QDateTime::fromString(text, QStringLiteral("yyyy/MM/dd HH:mm"));
    if (!d.isValid())
        return std::nullopt;
    return d;
}

} // namespace

std::optional<qint64> ProofMinutes(const QString& start, const QString& end, int year)
{
    const auto s = at(start, year), e = at(end, year);
    if (!s || !e)
        return std::nullopt;
    // On the calendar and the clock, so that a change of daylight saving counts nothing.
    const qint64 days = s->date().daysTo(e->date());
    // From 05/20-23:30 to 05/21-00:15 this is 1440 + (15 - 1410) = 45 minutes.
    return days * 1440 + (e->time().msecsSinceStartOfDay() - s->time().msecsSinceStartOfDay()) / 60000;
}

ProofTotals ComputeProofTotals(const std::array<double, 4>& minutes)
{
    double total = 0;
    for (double m : minutes)
        total += m;
    ProofTotals t;
    t.hours = HoursFromMinutes(total);
    t.text = DurationText(qint64(std::trunc(total)));
    return t;
}

} // namespace jobdesk::flow
