// Vendorbook: the vendors, their contacts and gripper margins, bulk mail and rosters.
#include "frmvendorbook.h"

#include "shared/recordform/program.h"

int main(int argc, char** argv)
{
    return orvane::RunBusinessProgram(argc, argv, ORVANE_PROGRAM, [] { return new vendorbook::frmVendorbook; });
}
