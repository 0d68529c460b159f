#pragma once
// rpt打樣外發單: the printed proofing order. The company and order header (with the
// plate-exposure employee) on every page, six line rows of seven columns per page, and under
// the sixth row the order block: method, paper class, amount, plates, colours, the
// signature caption and the remark. The rows come from 打樣外發單查詢 as one array, each
// cell read by its column's name (the header's as the other order forms read them, then
// 晒版人員, the line's, 金額, 外發備註, 版數, 顏色, 方式 and 紙類); every order fills whole
// blocks of six rows.
#include "shared/reports/arraylayout.h"

namespace proofout {

class rpt打樣外發單 : public orvane::ArrayLayout {
public:
    rpt打樣外發單();

    static constexpr int kRowHeight = 468;
    static constexpr int kBlockHeight = 1800;

protected:
    void ActiveReport_ReportStart() override;
    void Detail_Format() override;
};

} // namespace proofout
