#pragma once
// The key range of a print request turned into a condition over the key column. The print
// panel's row count and the roster layout's query use the same condition, so the check
// "查無任何資料!" and the printed rows always agree.
#include "platform/db/db.h"
#include "shared/core/printrequest.h"

#include <QString>

namespace orvane {

struct KeyCondition {
    QString where;    // SQL condition over the column ("1 = 1" for every row)
    db::Params params;
};

// Single: the key equals codeFrom; All: every row; Range: the keys from codeFrom to codeTo,
// both included, in text order. An upper bound that is empty or a run of "z" has no upper
// bound (Chinese text sorts above "z"). keyColumn comes from code, never from input.
KeyCondition PrintKeyCondition(const QString& keyColumn, const PrintRequest& request);

// Whether an upper bound leaves the range open.
bool IsOpenUpperBound(const QString& to);

} // namespace orvane
