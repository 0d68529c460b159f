#pragma once
// The plate delivery note: a 30 × 14 cm sheet lying landscape, one note per page, read from
// the view 送版單查詢 by the range globals, headed with the company card.
#include "platform/report/layout.h"
#include "shared/recordform/roster.h"

namespace dispatchdesk {

class rpt送版單 : public report::Layout {
public:
    rpt送版單();

    // The rows for PrintCodeFrom / PrintCodeTo / PrintRangeKind in 單號 order; the print
    // counts the same rows.
    static orvane::RowQuery rowQuery();

protected:
    void ActiveReport_Initialize() override;
    void ActiveReport_ReportStart() override;
    void Detail_Format() override;
};

} // namespace dispatchdesk
