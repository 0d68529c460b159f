// Companycard: the shop's own name, address and numbers as every print-out shows them.
#include "frmcompanycard.h"

#include "shared/recordform/program.h"

int main(int argc, char** argv)
{
    return orvane::RunBusinessProgram(argc, argv, ORVANE_PROGRAM, [] { return new companycard::frmCompanycard; });
}
