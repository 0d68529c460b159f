#pragma once
// The progress list: the jobs of a department's step in one status, oldest first, under a
// heading with the company, the department, the status, the print date and the page, and
// the number of jobs at the end. Reads the department and the status it was made for
// ("Y" 已完工, "H" 外發, "N" 未完工) and the connection string when it is initialised;
// headed by the company card handed over (setCompany).
#include "platform/report/layout.h"
#include "shared/core/records/companycard.h"

namespace stagecheck {

class rpt進度確認表 : public report::Layout, public orvane::CompanyHeaded {
public:
    rpt進度確認表(const QString& department, const QString& statusCode);

    report::Control& txt公司名稱;
    report::Control& lbl部門;
    report::Control& lbl完工;
    report::Control& txt印表日期;
    report::Control& txt頁次;
    report::Control& txt耗時;
    report::Control& txt筆數;

    int PageCount = 0;
    int JobCount = 0;

protected:
    void ActiveReport_Initialize() override;
    void ActiveReport_ReportStart() override;
    void GroupHeader1_Format() override;
    void Detail_Format() override;
    void GroupFooter1_Format() override;

private:
    QString department_, status_, timeColumn_;
};

} // namespace stagecheck
