// Supplyout: the supplies 出庫 documents, posting on the items' running stock.
#include "frmsupplyout.h"

#include "shared/recordform/program.h"

int main(int argc, char** argv)
{
    return orvane::RunBusinessProgram(argc, argv, ORVANE_PROGRAM, [] { return new supplyout::frmSupplyout; });
}
