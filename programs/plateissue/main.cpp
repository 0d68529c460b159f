// Plateissue: issues of plate material from stock, and the plate issue list.
#include "frmplateissue.h"

#include "shared/recordform/program.h"

int main(int argc, char** argv)
{
    return orvane::RunBusinessProgram(argc, argv, ORVANE_PROGRAM, [] { return new plateissue::frmPlateissue; });
}
