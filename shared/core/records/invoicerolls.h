#pragma once
// The uniform-invoice rolls of a two-month period, as Invoicemonths keeps them, and the
// number Invoprint proposes from them.
#include "platform/db/db.h"

#include <QString>
#include <vector>

namespace orvane {

// Numbers of a roll: two letters and an eight-digit serial ("AB00000001").
bool IsRollNumber(const QString& number);
// A roll begins at its first number and holds that number and the 249 after it.
constexpr int kRollSize = 250;

// The rolls of a period: the distinct trimmed first numbers of its Invoicemonths rows
// that are roll numbers, in ascending text order (a repeated row counts once, a blank or
// malformed one not at all). Throws db::Error.
std::vector<QString> PeriodRolls(const db::Connection& conn, const QString& period);

// The number proposed for a new invoice of the period (nothing is reserved):
//   - the period's rolls are PeriodRolls;
//   - no invoice of the period (void ones count): the lowest roll in text order, "" when
//     there is none;
//   - else after h, the highest number of the period in text order: h + 1 with its letters
//     and eight digits, unless h is the last number of its roll or has the serial
//     99999999; then the lowest roll holding no invoice of the period, "" when none is left.
// Throws db::Error.
QString NextInvoiceNumber(const db::Connection& conn, const QString& period);

} // namespace orvane
