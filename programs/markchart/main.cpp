// Markchart: the register-mark table that job entry's crosshair lookup lists.
#include "frmmarkchart.h"

#include "shared/recordform/program.h"

int main(int argc, char** argv)
{
    return orvane::RunBusinessProgram(argc, argv, ORVANE_PROGRAM, [] { return new markchart::frmMarkchart; });
}
