// Purchdesk: purchase orders of supplies and plate material.
#include "frmpurchdesk.h"

#include "shared/recordform/program.h"

int main(int argc, char** argv)
{
    return orvane::RunBusinessProgram(argc, argv, ORVANE_PROGRAM, [] { return new purchdesk::frmPurchdesk; });
}
