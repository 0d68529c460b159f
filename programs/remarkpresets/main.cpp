// Remarkpresets: the default remark of new quotations.
#include "frmremarkpresets.h"

#include "shared/recordform/program.h"

int main(int argc, char** argv)
{
    return orvane::RunBusinessProgram(argc, argv, ORVANE_PROGRAM, [] { return new remarkpresets::frmRemarkpresets; });
}
