// Overheadcost: the indirect expense vouchers, on the shared voucher window.
#include "shared/recordform/program.h"
#include "shared/vouchers/voucherform.h"

int main(int argc, char** argv)
{
    return orvane::RunBusinessProgram(argc, argv, ORVANE_PROGRAM,
                                      [] { return new orvane::vouchers::VoucherForm(orvane::vouchers::ExpenseVouchers()); });
}
