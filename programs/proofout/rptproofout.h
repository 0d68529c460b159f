#pragma once
// rpt打樣外發單: the printed proofing order. The company and order header (with the
// plate-exposure employee) on every page, six line rows of seven columns per page, and under
// the sixth row the order block: method, paper class, amount, plates, colours, the
// signature caption and the remark. The rows come from 打樣外發單查詢 as one array
// (positions 0-10 the header, 11-17 the line, 18 金額, 19 the remark, 20 版數, 21 顏色,
// 22 方式, 25 晒版人員, 26 紙類); every order fills whole blocks of six rows.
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
