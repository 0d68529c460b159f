#include "jobdesk/flow/jobdeskwindows.h"

#include "jobdesk/flow/frmflow.h"
#include "jobdesk/pricing/frmpricing.h"
#include "jobdesk/pricing/frmunpriced.h"

#include "platform/ui/modal.h"

namespace orvane::jobdesk {
namespace {

class JobdeskWindows final : public JobWindows {
public:
    void openPricing(QWidget* parent, const std::function<void(bool)>& showPricedMark) override
    {
        frm製版批價作業 w(parent);
        w.showPricedMark = showPricedMark;
        ui::execModal(w);
    }

    void openUnpriced(QWidget* parent) override
    {
        frm製版批價輔助視窗 w(parent);
        ui::execModal(w);
    }

    void openProcessFlow(QWidget* parent) override
    {
        frm製版流程 w(parent);
        ui::execModal(w);
    }

    // The job ticket and the production detail are not part of this build yet.
    void printJobTicket(QWidget*, bool, const QString&) override {}
    void printProductionDetail(QWidget*, const QString&) override {}
};

} // namespace

std::unique_ptr<JobWindows> MakeJobdeskWindows()
{
    return std::make_unique<JobdeskWindows>();
}

} // namespace orvane::jobdesk
