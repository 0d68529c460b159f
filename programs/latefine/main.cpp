// Latefine: the lateness records of the employees, per pay month.
#include "frmlatefine.h"

#include "shared/recordform/program.h"

int main(int argc, char** argv)
{
    return orvane::RunBusinessProgram(argc, argv, ORVANE_PROGRAM, [] { return new latefine::frmLatefine(); });
}
