#pragma once
// The bank roster: the banks of the print range in code order, the company name and the
// print date at the top of every page, the number of banks at the end.
#include "platform/report/layout.h"
#include "shared/core/printrequest.h"
#include "shared/core/records/companycard.h"

namespace bankbook {

class rpt銀行名冊資料表 : public report::Layout, public orvane::CompanyHeaded {
public:
    // Reads the banks of the request's range and the connection string when it is
    // initialised; headed by the company card handed over (setCompany).
    explicit rpt銀行名冊資料表(const orvane::PrintRequest& request);

    report::Control& txt公司名稱;
    report::Control& txt印表日期;

protected:
    void ActiveReport_Initialize() override;
    void ActiveReport_ReportStart() override;
    void GroupHeader1_Format() override;

private:
    orvane::PrintRequest request_;
};

} // namespace bankbook
