#pragma once
// The key range of a record window's print, as the print panel leaves it in the range
// globals PrintCodeFrom / PrintCodeTo, turned into a condition over the key column. The
// print panel's row count and the roster layout's query use the same condition, so the
// check "查無任何資料!" and the printed rows always agree.
#include "platform/db/db.h"
#include "shared/core/exchange.h"

#include <QString>

namespace orvane {

struct KeyCondition {
    QString where;    // SQL condition over the column ("1 = 1" for every row)
    db::Params params;
};

// PrintCodeFrom "-8": the key equals PrintCodeTo; "-9": every row; otherwise the keys from
// PrintCodeFrom to PrintCodeTo, both included, in text order. An upper bound that is empty
// or a run of "z" has no upper bound (Chinese text sorts above "z"). With the kind Range the
// two are bounds whatever they hold ("-8" too). keyColumn comes from code, never from input.
KeyCondition PrintKeyCondition(const QString& keyColumn, const QString& from, const QString& to,
                               PrintRange kind = PrintRange::Unset);
// The same over the range globals and PrintRangeKind.
KeyCondition PrintKeyCondition(const QString& keyColumn);

// Whether an upper bound leaves the range open.
bool IsOpenUpperBound(const QString& to);

} // namespace orvane
