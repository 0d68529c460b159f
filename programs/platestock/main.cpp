// Platestock: the plate materials with their running and safety stock, and the stock list.
#include "frmplatestock.h"

#include "shared/recordform/program.h"

int main(int argc, char** argv)
{
    return orvane::RunBusinessProgram(argc, argv, ORVANE_PROGRAM, [] { return new platestock::frmPlatestock; });
}
