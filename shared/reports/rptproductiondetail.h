#pragma once
// rpt製作明細表, the production detail: per job (a page each) its heading, every recorded
// work period (製版時間 through the view 製作明細表) in the order of 開始, the number of
// periods, their total time and the proof-round lines. The job window previews it for one
// job; the report centre prints it for ranges of receipt dates, customers and jobs.
//
// The rows: the job given to the constructor, else the print request's dateFrom/To,
// codeFrom/To and numberFrom/To; the company card handed over (setCompany) heads every page.
#include "platform/db/db.h"
#include "platform/report/layout.h"
#include "shared/core/printrequest.h"
#include "shared/core/records/companycard.h"

#include <QString>

namespace orvane {

// The rows of the view for one job. Throws db::Error.
int CountProductionDetail(db::Connection& conn, const QString& job);

// The condition on 製作明細表 and its bound values: the one job, or without one the print
// request's ranges of receipt dates, customers and jobs (bounds included; an open upper
// bound, "9999999" or a run of "z", sets no upper limit). The layout reads these rows and
// the report centre's window counts them.
struct ProductionDetailRows {
    QString where;
    db::Params params;
};
ProductionDetailRows ProductionDetailSelection(const QString& job, const PrintRequest& request = {});

} // namespace orvane

class rpt製作明細表 : public report::Layout, public orvane::CompanyHeaded {
public:
    // job: the one job to list.
    explicit rpt製作明細表(const QString& job);
    // The request's ranges of receipt dates, customers and jobs.
    explicit rpt製作明細表(const orvane::PrintRequest& request);

protected:
    void ActiveReport_Initialize() override;
    void ActiveReport_ReportStart() override;
    void GroupHeader1_Format() override;
    void Detail_Format() override;
    void GroupFooter1_Format() override;

private:
    rpt製作明細表(const QString& job, const orvane::PrintRequest& request);

    QString job_;
    orvane::PrintRequest request_;
    int periods_ = 0;
    double minutes_ = 0;
    QString proofLines_[4];
    int lineColumns_[6] = {};
    int minutesColumn_ = -1;
};
