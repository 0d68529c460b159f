// Paydesk: the monthly pay records of the employees, their query and the pay sheets.
#include "frmpaydesk.h"

#include "shared/recordform/program.h"

int main(int argc, char** argv)
{
    return orvane::RunBusinessProgram(argc, argv, ORVANE_PROGRAM, [] { return new paydesk::frmPaydesk(); });
}
