// Collectdesk: the receipts from customers written off against their job orders, on the shared write-off window.
#include "shared/recordform/program.h"
#include "shared/writeoff/writeoffform.h"

int main(int argc, char** argv)
{
    return orvane::RunBusinessProgram(argc, argv, ORVANE_PROGRAM,
                                      [] { return new orvane::writeoff::WriteOffForm(orvane::writeoff::Receipts()); });
}
