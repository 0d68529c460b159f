// Quotedesk: quotations for customers.
#include "frmquotedesk.h"

#include "shared/recordform/program.h"

// The window is built inside the lambda, when RunBusinessProgram calls it.
int main(int argc, char** argv)
{
    return orvane::RunBusinessProgram(argc, argv, ORVANE_PROGRAM, [] { return new quotedesk::frmQuotedesk; });
}
