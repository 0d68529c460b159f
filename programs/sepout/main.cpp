// Sepout: orders that send the colour separation of job orders out to a vendor.
#include "frmsepout.h"

#include "shared/recordform/program.h"

int main(int argc, char** argv)
{
    return orvane::RunBusinessProgram(argc, argv, ORVANE_PROGRAM, [] { return new sepout::frmSepout; });
}
