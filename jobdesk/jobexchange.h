#pragma once
// The one value of Jobdesk that outlives a call between its windows. What the job window
// hands the windows it opens for the job on screen, and what they hand back, travels as
// arguments and results instead (jobonscreen.h, the windows' constructors).
#include <QString>

namespace jobdesk {

// The date range the unpriced-jobs window remembers between its openings: written by its
// filter run (frm製版批價輔助視窗::ListUnpricedJobs), read when it opens next.
inline QString UnpricedDateFrom;
inline QString UnpricedDateTo;

} // namespace jobdesk
