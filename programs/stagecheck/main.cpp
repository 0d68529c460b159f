// Stagecheck: the production departments' progress confirmation and time sheets.
#include "frmstagecheck.h"

#include "shared/recordform/program.h"

int main(int argc, char** argv)
{
    return orvane::RunBusinessProgram(argc, argv, ORVANE_PROGRAM, [] { return new stagecheck::frmStagecheck; });
}
