// Itemnames: the item names that uniform invoices print.
#include "frmitemnames.h"

#include "platform/report/layout.h"
#include "shared/recordform/program.h"

int main(int argc, char** argv)
{
    return orvane::RunBusinessProgram(argc, argv, ORVANE_PROGRAM, [] { return new itemnames::frmItemnames; });
}
