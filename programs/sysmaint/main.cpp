// Sysmaint: the database's upkeep (compaction, backup, clearing) and the text export.
#include "frmsysmaint.h"

#include "shared/recordform/program.h"

int main(int argc, char** argv)
{
    return orvane::RunBusinessProgram(argc, argv, "Sysmaint", [] { return new sysmaint::frmSysmaint; });
}
