#pragma once
// The windows the job window opens, as Jobdesk installs them at its start:
//     orvane::jobdesk::SetJobWindows(orvane::jobdesk::MakeJobdeskWindows());
#include "jobdesk/jobwindows.h"

namespace orvane::jobdesk {

std::unique_ptr<JobWindows> MakeJobdeskWindows();

} // namespace orvane::jobdesk
