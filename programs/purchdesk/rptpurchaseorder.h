#pragma once
// The printed purchase order: 30 × 14 cm lying landscape, the company letterhead and the
// order's header on every page, six line rows per page, and under the sixth row of each
// page the closing block with the remark and either the order's totals or "續" "下" "頁".
// The rows come from 採購單查詢 as one array (positions 0-23), every order padded to whole
// pages by the print.
#include "shared/recordform/documentprint.h"
#include "shared/reports/arraylayout.h"

namespace purchdesk {

class rpt採購單 : public orvane::ArrayLayout {
public:
    // withoutPrices: the choice "不列印單價" leaves the unit price column empty.
    explicit rpt採購單(bool withoutPrices = false);

    static constexpr int kRowsPerPage = 6;
    static constexpr int kRowHeight = 405;
    static constexpr int kClosingHeight = 1620;

protected:
    void ActiveReport_ReportStart() override;
    void Detail_Format() override;

private:
    double numberAt(QStringView column, int row) const;
    void showTotals(int row);

    bool withoutPrices_;
    int 項次 = 0;
    double 數量合計 = 0;
    int 頁次 = 1;
};

// The purchase order print: 採購資料 by 採購單號, lines of 採購明細 through 採購明細報表
// into 採購單查詢, six rows a page.
const orvane::DocumentPrintSpec& PurchasePrintSpec();

} // namespace purchdesk
