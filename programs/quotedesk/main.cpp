// Quotedesk: quotations for customers.
#include "frmquotedesk.h"

#include "shared/recordform/program.h"

int main(int argc, char** argv)
{
    return orvane::RunBusinessProgram(argc, argv, "Quotedesk", [] { return new quotedesk::frmQuotedesk; });
}
