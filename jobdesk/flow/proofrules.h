#pragma once
// The proof rounds as plain functions: the minutes between a round's start and end stamps
// ("MM/DD-hh:nn", read as the first five characters month/day and the last five
// hour:minute, both in the given year), and the totals of the four rounds.
#include <QString>
#include <array>
#include <optional>

namespace jobdesk::flow {

// nullopt when either text is no date and time of that year (02/29 in a common year).
// Negative when the end lies before the start.
std::optional<qint64> ProofMinutes(const QString& start, const QString& end, int year);

struct ProofTotals {
    double hours = 0;   // minutes ÷ 60 to two decimals, halves away from zero
    QString text;       // "2時15分", "0時-30分"
};
ProofTotals ComputeProofTotals(const std::array<double, 4>& minutes);

} // namespace jobdesk::flow
