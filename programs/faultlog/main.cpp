// Faultlog: the defect records charged against job orders and staff.
#include "frmfaultlog.h"

#include "shared/recordform/program.h"

int main(int argc, char** argv)
{
    return orvane::RunBusinessProgram(argc, argv, ORVANE_PROGRAM, [] { return new faultlog::frmFaultlog; });
}
