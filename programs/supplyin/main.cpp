// Supplyin: the supplies 入庫 documents, posting on the items' running stock.
#include "frmsupplyin.h"

#include "shared/recordform/program.h"

int main(int argc, char** argv)
{
    return orvane::RunBusinessProgram(argc, argv, ORVANE_PROGRAM, [] { return new supplyin::frmSupplyin; });
}
