// Listprices: the shop's list prices, kept in step with the customers' price lists.
#include "frmlistprices.h"

#include "platform/report/layout.h"
#include "shared/recordform/program.h"

int main(int argc, char** argv)
{
    return orvane::RunBusinessProgram(argc, argv, ORVANE_PROGRAM, [] { return new listprices::frmListprices; });
}
