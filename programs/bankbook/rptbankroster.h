#pragma once
// The bank roster: the banks of the print range in code order, the company name and the
// print date at the top of every page, the number of banks at the end.
#include "platform/report/layout.h"

namespace bankbook {

class rpt銀行名冊資料表 : public report::Layout {
public:
    // Reads the range globals (PrintCodeFrom, PrintCodeTo), CompanyName and the
    // connection string when it is initialised.
    rpt銀行名冊資料表();

    report::Control& txt公司名稱;
    report::Control& txt印表日期;

protected:
    void ActiveReport_Initialize() override;
    void ActiveReport_ReportStart() override;
    void GroupHeader1_Format() override;
};

} // namespace bankbook
