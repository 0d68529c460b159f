// Memopad: dated memos, numbered per day, and the memo list.
#include "frmmemopad.h"

#include "shared/recordform/program.h"

int main(int argc, char** argv)
{
    return orvane::RunBusinessProgram(argc, argv, ORVANE_PROGRAM, [] { return new memopad::frmMemopad; });
}
