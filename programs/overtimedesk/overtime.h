#pragma once
// The overtime of a period: the minutes from the start to the end time (hour and minute
// boxes, each read by its leading number) and the same in hours, rounded half away from
// zero to hundredths, both as number texts. No check that the end lies after the start:
// an end before it, or a period across midnight, gives negative minutes and hours.
#include <QString>
#include <optional>

namespace overtimedesk {

struct Overtime {
    QString minutes; // "150"
    QString hours;   // "2.5"
};

// Nothing when any of the four boxes is empty: the boxes showing the minutes and hours
// keep what they show.
std::optional<Overtime> ComputeOvertime(const QString& startHour, const QString& startMinute, const QString& endHour,
                                        const QString& endMinute);

// Whether an hour box and a minute box hold a time of day: each empty, or a number of at
// most two digits, the hour 0 to 23, the minute 0 to 59. An end may also be 24:00, the
// midnight that closes a day (a period is never wrapped past it). When not, the box at
// fault (the hour's first): 0 the hour, 1 the minute.
std::optional<int> ClockTimeFault(const QString& hour, const QString& minute, bool end);

} // namespace overtimedesk
