// Jobdesk: job order entry, and the windows that price, print and follow the job on screen.
#include "frmjobdesk.h"
#include "jobdesk/flow/jobdeskwindows.h"

#include "shared/recordform/program.h"

int main(int argc, char** argv)
{
    jobdesk::SetJobWindows(jobdesk::MakeJobdeskWindows());
    return orvane::RunBusinessProgram(argc, argv, ORVANE_PROGRAM, [] { return new jobdesk::frmJobdesk; });
}
