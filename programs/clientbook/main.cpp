// Clientbook: the customers, their contacts and price lists, bulk mail and rosters.
#include "frmclientbook.h"

#include "shared/recordform/program.h"

int main(int argc, char** argv)
{
    return orvane::RunBusinessProgram(argc, argv, ORVANE_PROGRAM, [] { return new clientbook::frmClientbook; });
}
