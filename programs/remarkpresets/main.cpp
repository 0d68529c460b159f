// Remarkpresets: the default remark of new quotations.
#include "frmremarkpresets.h"

#include "shared/recordform/program.h"

int main(int argc, char** argv)
{
    return orvane::RunBusinessProgram(argc, argv, "Remarkpresets", [] { return new remarkpresets::frmRemarkpresets; });
}
