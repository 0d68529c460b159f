#pragma once
// What sets the two kinds of voucher apart: the program and its window, the tables, the
// list's rows and its layout, the list's title and where it stands, and the caption over
// the list's 科目 column. Everything else is the same in both programs.
#include "voucherstore.h"

#include <QString>

namespace orvane::vouchers {

struct VoucherKind {
    QString program;       // "Overheadcost": the window's caption
    QString window;        // "frmOverheadcost"
    VoucherTables tables;
    QString layout;        // "rpt間接費用明細表"
    QString listTitle;     // "間接費用明細表"
    int listTitleLeft = 4230;
    QString subjectCaption; // the list's caption over 科目
};

// The expense vouchers of Overheadcost and the other-income vouchers of Sideincome.
const VoucherKind& ExpenseVouchers();
const VoucherKind& IncomeVouchers();

} // namespace orvane::vouchers
