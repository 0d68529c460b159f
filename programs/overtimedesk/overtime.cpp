/*
 * Works on texts alone, apart from any window: one function takes the difference of two times, the
 * other finds the box whose text is no number.
 */
#include "overtime.h"

#include "shared/core/session/context.h"
#include "shared/core/values/numbers.h"

namespace overtimedesk {

std::optional<Overtime> ComputeOvertime(const QString& startHour, const QString& startMinute, const QString& endHour,
                                        const QString& endMinute)
{
    for (const QString* t : {&startHour, &startMinute, &endHour, &endMinute}) {
        if (orvane::TrimBlanks(*t).isEmpty())
            return std::nullopt;
    }
    using orvane::MoneyOfText;
    // Both times are counted in minutes from midnight: 18:00 to 19:40 is 1180 - 1080 = 100.
    const orvane::Money minutes = (MoneyOfText(endHour) * 60 + MoneyOfText(endMinute))
                                  - (MoneyOfText(startHour) * 60 + MoneyOfText(startMinute));
    // The divisor carries kMoneyUnit because it must be a Money value like the minutes; 100 by 60
    // gives 1.67.
    return Overtime{orvane::MoneyText(minutes),
                    orvane::MoneyText(orvane::MoneyQuotient(minutes, 60 * orvane::kMoneyUnit, 2))};
}

std::optional<int> TimeBoxFault(const QString& hour, const QString& minute)
{
    const auto noNumber = [](const QString& text) {
        const QString t = orvane::TrimBlanks(text);
        return !t.isEmpty() && !orvane::IsNumberText(t);
    };
    if (noNumber(hour))
        return 0;
    if (noNumber(minute))
        return 1;
    return std::nullopt;
}

} // namespace overtimedesk
