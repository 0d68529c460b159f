// Invoprint: the shop's uniform invoices, numbered from the invoice rolls, taxed, printed
// on the pre-printed forms and locked once printed.
#include "frminvoprint.h"

#include "shared/recordform/program.h"

int main(int argc, char** argv)
{
    return orvane::RunBusinessProgram(argc, argv, ORVANE_PROGRAM, [] { return new invoprint::frmInvoprint; });
}
