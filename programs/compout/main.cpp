// Compout: orders that send the computer prepress work of job orders out to a vendor.
#include "frmcompout.h"

#include "shared/recordform/program.h"

int main(int argc, char** argv)
{
    return orvane::RunBusinessProgram(argc, argv, ORVANE_PROGRAM, [] { return new compout::frmCompout; });
}
