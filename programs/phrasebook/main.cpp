// Phrasebook: the phrases of the thirty categories that the suite's lists offer.
#include "frmphrasebook.h"

#include "platform/report/layout.h"
#include "shared/recordform/program.h"

int main(int argc, char** argv)
{
    return orvane::RunBusinessProgram(argc, argv, ORVANE_PROGRAM, [] { return new phrasebook::frmPhrasebook; });
}
