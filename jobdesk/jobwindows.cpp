/*
 * Keeps the one set of job windows in a function-local static that starts as a do-nothing set, so
 * Windows() has an object to return even before SetJobWindows is called.
 */
#include "jobdesk/jobwindows.h"

namespace jobdesk {
namespace {

class NoWindows final : public JobWindows {
public:
    void openPricing(QWidget*, JobOnScreen&, const std::function<void(bool)>&) override {}
    QString openUnpriced(QWidget*) override { return {}; }
    void openProcessFlow(QWidget*, const QString&) override {}
    void printJobTicket(QWidget*, bool, const QString&) override {}
    void printProductionDetail(QWidget*, const QString&) override {}
};

std::unique_ptr<JobWindows>& Installed()
{
    static std::unique_ptr<JobWindows> w = std::make_unique<NoWindows>();
    return w;
}

} // namespace

JobWindows& Windows() { return *Installed(); }

void SetJobWindows(std::unique_ptr<JobWindows> windows)
{
    // Null puts the do-nothing set back, so the holder stays filled; a reference taken earlier
    // from Windows() ends here.
    Installed() = windows ? std::move(windows) : std::make_unique<NoWindows>();
}

} // namespace jobdesk
