// Dispatchdesk: the delivery notes of plates sent to printing plants.
#include "frmdispatchdesk.h"

#include "shared/recordform/program.h"

int main(int argc, char** argv)
{
    return orvane::RunBusinessProgram(argc, argv, ORVANE_PROGRAM, [] { return new dispatchdesk::frmDispatchdesk; });
}
