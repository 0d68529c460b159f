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

} // namespace overtimedesk
