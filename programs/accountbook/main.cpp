// Accountbook: the account subjects of the expense and income vouchers.
#include "frmaccountbook.h"

#include "shared/recordform/program.h"

int main(int argc, char** argv)
{
    return orvane::RunBusinessProgram(argc, argv, ORVANE_PROGRAM, [] { return new accountbook::frmAccountbook; });
}
