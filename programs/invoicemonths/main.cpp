// Invoicemonths: the invoice rolls the invoice printing numbers from.
#include "frminvoicemonths.h"

#include "shared/recordform/program.h"

int main(int argc, char** argv)
{
    return orvane::RunBusinessProgram(argc, argv, ORVANE_PROGRAM, [] { return new invoicemonths::frmInvoicemonths; });
}
