// Bankbook: the bank master data and the bank roster.
#include "frmbankbook.h"

#include "shared/recordform/program.h"

int main(int argc, char** argv)
{
    return orvane::RunBusinessProgram(argc, argv, ORVANE_PROGRAM, [] { return new bankbook::frmBankbook; });
}
