#include "overtime.h"

#include "shared/core/session/context.h"
#include "shared/core/values/numbers.h"

#include <algorithm>

namespace overtimedesk {

std::optional<Overtime> ComputeOvertime(const QString& startHour, const QString& startMinute, const QString& endHour,
                                        const QString& endMinute)
{
    for (const QString* t : {&startHour, &startMinute, &endHour, &endMinute}) {
        if (orvane::TrimBlanks(*t).isEmpty())
            return std::nullopt;
    }
    using orvane::MoneyOfText;
    const orvane::Money minutes = (MoneyOfText(endHour) * 60 + MoneyOfText(endMinute))
                                  - (MoneyOfText(startHour) * 60 + MoneyOfText(startMinute));
    return Overtime{orvane::MoneyText(minutes),
                    orvane::MoneyText(orvane::MoneyQuotient(minutes, 60 * orvane::kMoneyUnit, 2))};
}

std::optional<int> ClockTimeFault(const QString& hour, const QString& minute, bool end)
{
    // -1 for an empty box, the number of one or two digits, else a value no box may hold.
    auto read = [](const QString& text) {
        const QString t = orvane::TrimBlanks(text);
        if (t.isEmpty())
            return -1;
        if (t.size() > 2 || !std::all_of(t.begin(), t.end(), [](QChar c) { return c >= u'0' && c <= u'9'; }))
            return 100;
        return t.toInt();
    };
    const int h = read(hour);
    const int m = read(minute);
    const bool midnight = end && h == 24 && m <= 0;
    if (h > 23 && !midnight)
        return 0;
    if (m > 59)
        return 1;
    return std::nullopt;
}

} // namespace overtimedesk
