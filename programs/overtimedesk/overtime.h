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

// Whether an hour box and a minute box hold what the overtime is counted from: each empty
// or a number. Any number goes (an end hour of 25 is one in the morning, a minute of 75 an
// hour and a quarter); only a text that is no number is refused. When it is, the box at
// fault (the hour's first): 0 the hour, 1 the minute.
std::optional<int> TimeBoxFault(const QString& hour, const QString& minute);

} // namespace overtimedesk
