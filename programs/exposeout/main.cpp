// Exposeout: orders that send the exposure of job plates out to a vendor.
#include "frmexposeout.h"

#include "shared/recordform/program.h"

int main(int argc, char** argv)
{
    return orvane::RunBusinessProgram(argc, argv, ORVANE_PROGRAM, [] { return new exposeout::frmExposeout; });
}
