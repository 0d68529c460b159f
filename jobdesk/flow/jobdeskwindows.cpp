/*
 * Implements the JobWindows interface with the pricing, flow and printing parts of Jobdesk.
 * Callers get it from MakeJobdeskWindows as a pointer to the interface and so need none of these
 * headers. The dialogs live on the stack and run modally, so their results have to be read between
 * the return of execModal and the end of the method.
 */
#include "jobdesk/flow/jobdeskwindows.h"

#include "jobdesk/flow/frmflow.h"
#include "jobdesk/pricing/frmpricing.h"
#include "jobdesk/pricing/frmunpriced.h"
#include "jobdesk/printing/jobticket.h"
#include "jobdesk/printing/productiondetail.h"

#include "platform/ui/modal.h"

namespace jobdesk {

using namespace orvane;

namespace {

class JobdeskWindows final : public JobWindows {
public:
    void openPricing(QWidget* parent, JobOnScreen& job, const std::function<void(bool)>& showPricedMark) override
    {
        pricing::frm製版批價作業 w(job, parent);
        w.showPricedMark = showPricedMark;
        ui::execModal(w);
        // Copied back however the dialog was closed, as the outcome of execModal is not looked at.
        job.completionDate = w.job().completionDate;
    }

    QString openUnpriced(QWidget* parent) override
    {
        pricing::frm製版批價輔助視窗 w(parent);
        ui::execModal(w);
        return w.result()[0];
    }

    void openProcessFlow(QWidget* parent, const QString& jobNumber) override
    {
        flow::frm製版流程 w(jobNumber, parent);
        ui::execModal(w);
    }

    void printJobTicket(QWidget* parent, bool preview, const QString& jobNumber) override
    {
        printing::PrintJobTicket(preview, {DocumentChoice::Single, jobNumber, {}}, parent);
    }

    void printProductionDetail(QWidget* parent, const QString& jobNumber) override
    {
        printing::PrintProductionDetail(parent, jobNumber);
    }
};

} // namespace

std::unique_ptr<JobWindows> MakeJobdeskWindows()
{
    return std::make_unique<JobdeskWindows>();
}

} // namespace jobdesk
