// Supplybook: the supplies with their price, running and safety stock, and the stock roster.
#include "frmsupplybook.h"

#include "shared/recordform/program.h"

int main(int argc, char** argv)
{
    return orvane::RunBusinessProgram(argc, argv, ORVANE_PROGRAM, [] { return new supplybook::frmSupplybook; });
}
