// Proofout: orders that send the proofing of job orders out to a vendor.
#include "frmproofout.h"

#include "shared/recordform/program.h"

int main(int argc, char** argv)
{
    return orvane::RunBusinessProgram(argc, argv, ORVANE_PROGRAM, [] { return new proofout::frmProofout; });
}
