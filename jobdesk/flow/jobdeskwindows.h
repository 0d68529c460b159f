#pragma once
// The windows the job window opens, as Jobdesk installs them at its start:
//     jobdesk::SetJobWindows(jobdesk::MakeJobdeskWindows());
#include "jobdesk/jobwindows.h"

namespace jobdesk {

std::unique_ptr<JobWindows> MakeJobdeskWindows();

} // namespace jobdesk
