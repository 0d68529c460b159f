// Rightsdesk: the users and their rights.
#include "frmrightsdesk.h"

#include "shared/recordform/program.h"

int main(int argc, char** argv)
{
    return orvane::RunBusinessProgram(argc, argv, ORVANE_PROGRAM, [] { return new rightsdesk::frmRightsdesk; });
}
