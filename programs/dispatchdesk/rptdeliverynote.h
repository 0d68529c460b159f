#pragma once
// The plate delivery note: a 30 × 14 cm sheet lying landscape, one note per page, read from
// the view 送版單查詢 by the print request, headed with the company card.
#include "platform/report/layout.h"
#include "shared/recordform/roster.h"
#include "shared/core/records/companycard.h"

namespace dispatchdesk {

class rpt送版單 : public report::Layout, public orvane::CompanyHeaded {
public:
    explicit rpt送版單(const orvane::PrintRequest& request);

    // The rows for the request in 單號 order; the print
    // counts the same rows.
    static orvane::RowQuery rowQuery(const orvane::PrintRequest& request);

protected:
    void ActiveReport_Initialize() override;
    void ActiveReport_ReportStart() override;
    void Detail_Format() override;

private:
    orvane::PrintRequest request_;
};

} // namespace dispatchdesk
