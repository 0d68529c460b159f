// Staffbook: the employee master's personal data, and the employee roster.
#include "shared/recordform/program.h"
#include "shared/staff/employeeform.h"

int main(int argc, char** argv)
{
    return orvane::RunBusinessProgram(argc, argv, ORVANE_PROGRAM, [] { return new frmStaffbook; });
}
