// Platereceipt: receipts of plate material into stock, and the plate receipt list.
#include "frmplatereceipt.h"

#include "shared/recordform/program.h"

int main(int argc, char** argv)
{
    return orvane::RunBusinessProgram(argc, argv, ORVANE_PROGRAM, [] { return new platereceipt::frmPlatereceipt; });
}
