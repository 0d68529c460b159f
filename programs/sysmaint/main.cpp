// Sysmaint: the database's upkeep (compaction, backup, clearing), the text export, the
// upgrade from an older file and the import of customers and vendors.
#include "frmsysmaint.h"

#include "shared/recordform/program.h"

int main(int argc, char** argv)
{
    return orvane::RunBusinessProgram(argc, argv, ORVANE_PROGRAM, [] { return new sysmaint::frmSysmaint; });
}
