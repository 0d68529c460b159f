// Overtimedesk: the overtime records of the employees, per pay month and category.
#include "frmovertimedesk.h"

#include "shared/recordform/program.h"

int main(int argc, char** argv)
{
    return orvane::RunBusinessProgram(argc, argv, ORVANE_PROGRAM, [] { return new overtimedesk::frmOvertimedesk(); });
}
