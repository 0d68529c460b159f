#pragma once
// The printed defect record: a 30 × 14 cm sheet lying landscape, one record per page, read
// from the view 錯誤記錄單 by the print request.
#include "platform/report/layout.h"
#include "shared/recordform/roster.h"
#include "shared/core/records/companycard.h"

namespace faultlog {

class rpt錯誤記錄單 : public report::Layout, public orvane::CompanyHeaded {
public:
    explicit rpt錯誤記錄單(const orvane::PrintRequest& request);

    // The rows for the request: the one number, every
    // record, or a range, in 單號 order. The print panel counts the same rows.
    static orvane::RowQuery rowQuery(const orvane::PrintRequest& request);

protected:
    void ActiveReport_Initialize() override;
    void ActiveReport_ReportStart() override;
    void Detail_Format() override;

private:
    orvane::PrintRequest request_;
};

} // namespace faultlog
