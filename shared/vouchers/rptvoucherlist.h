#pragma once
// The detail list of the vouchers (rpt間接費用明細表, rpt間接收入明細表): one line per voucher
// line under a heading block repeated on every page, a subtotal on the last line of each
// run of one 科目, and the count and sum of the printed lines at the end. It prints the
// rows handed to 取得欲列印陣列資料 (the kind's view, ordered by trimmed 科目, 單號, 序), and
// looks ahead at the next row of the same array for the subtotal.
#include "voucherkind.h"

#include "shared/core/printrequest.h"
#include "shared/reports/arraylayout.h"
#include "shared/core/records/companycard.h"

namespace orvane::vouchers {

class rptVoucherList : public ArrayLayout, public orvane::CompanyHeaded {
public:
    rptVoucherList(const VoucherKind& kind, const PrintRequest& request);

    report::Control& txt公司名稱;
    report::Control& fld頁次;
    report::Control& txt代號1;
    report::Control& txt代號2;
    report::Control& txt列表日期;
    report::Control& txt日期;
    report::Control& txt小計;

protected:
    void ActiveReport_Initialize() override;
    void ActiveReport_ReportStart() override;
    void GroupHeader1_Format() override;
    void Detail_Format() override;

private:
    PrintRequest request_;
    QString from_, to_;
    double 小計 = 0;
    qint16 頁數 = 0;
};

// The rows the list prints for the request's key range over the kind's view, in the list's
// order.
report::Table ReadListRows(db::Connection& conn, const VoucherTables& t, const PrintRequest& request);

} // namespace orvane::vouchers
