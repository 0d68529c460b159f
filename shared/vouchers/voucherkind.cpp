/*
 * Supplies the two constant descriptions with which one set of voucher code serves two programs.
 * Each function builds its value on the first call and returns the same object from then on, so a
 * VoucherForm can hold a plain reference to it.
 */
#include "voucherkind.h"

namespace orvane::vouchers {

const VoucherKind& ExpenseVouchers()
{
    // The values are matched by position to VoucherKind's fields; the inner three are header,
    // lines and view.
    static const VoucherKind s{QStringLiteral("Overheadcost"),
                               QStringLiteral("frmOverheadcost"),
                               {QStringLiteral("間接費用資料"), QStringLiteral("間接費用明細"), QStringLiteral("間接費用明細表")},
                               QStringLiteral("rpt間接費用明細表"),
                               QStringLiteral("間接費用明細表"),
                               4230,
                               QStringLiteral("科　　　　　目")};
    return s;
}

const VoucherKind& IncomeVouchers()
{
    static const VoucherKind s{QStringLiteral("Sideincome"),
                               QStringLiteral("frmSideincome"),
                               {QStringLiteral("其它收入資料"), QStringLiteral("其它收入明細"), QStringLiteral("間接收入明細表")},
                               QStringLiteral("rpt間接收入明細表"),
                               QStringLiteral("間接收入明細表"),
                               4275,
                               QStringLiteral("科           目")};
    return s;
}

} // namespace orvane::vouchers
