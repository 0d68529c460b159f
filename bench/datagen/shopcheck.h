#pragma once
// A shop's records held against the rules the programs keep where those rules are plain
// functions or plain comparisons: document numbers in their forms and months, codes that
// name their rows and the names beside them, the amounts of the stores' totals, nothing
// dated after today and the current month at work. Every kind of breach is one row.
#include "platform/db/db.h"

#include <QDate>
#include <QString>
#include <vector>

namespace benchdata {

struct Breach {
    QString rule;    // what the records should keep
    qint64 rows = 0; // how many records break it
    QString example; // the first one, as "key: what"
};

// The breaches of the shop at connectionString on its today; empty when it keeps every
// rule. Throws db::Error.
std::vector<Breach> checkShop(const QString& connectionString, const QDate& today);

// The annual leave (特休天數) of an employee hired on hired, on today: what the years of
// service give by the labour law.
int annualLeaveDays(const QDate& hired, const QDate& today);

// The breaches as a table of lines, "rows  rule  example".
QString breachTable(const std::vector<Breach>& breaches);

} // namespace benchdata
