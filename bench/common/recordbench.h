#pragma once
// Steps every record-form benchmark measures the same way.
#include "bench/common/benchtime.h"

#include "shared/recordform/recordform.h"

#include <QLabel>
#include <QRegularExpression>
#include <algorithm>
#include <cstdio>

namespace benchtime {

// The query panel's listing as the first entry after the edit mode runs it (every later
// entry runs the same criteria again): entered and left `runs` times. Prints the rows the
// status bar counted; returns the median in milliseconds.
inline double measureFirstListing(orvane::RecordForm& w, int runs, const char* what = "default query")
{
    QString count;
    w.EnterEditMode();
    const double median = measure(what, std::max(5, runs), [&](int) {
        w.EnterQueryMode();
        count = w.statusPanel(2)->text();
        w.ReturnFromPanel();
    });
    rowsHandled(what, countedRows(count));
    return median;
}

} // namespace benchtime
