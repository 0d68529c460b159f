#pragma once
// The windows and prints the job window opens for the job on screen. The job window hands
// each the job (jobonscreen.h) and takes back what it answers; it knows these windows only
// through this interface, so the job window's tests can replace them and the windows can
// be built and tested without the job window.
#include "jobdesk/jobonscreen.h"

#include <QString>
#include <functional>
#include <memory>

class QWidget;

namespace jobdesk {

class JobWindows {
public:
    virtual ~JobWindows() = default;

    // The pricing window (modal) for the job; a save sets job.completionDate. showPricedMark
    // shows (true) or hides the job window's priced mark after a save with or without lines.
    virtual void openPricing(QWidget* parent, JobOnScreen& job, const std::function<void(bool)>& showPricedMark) = 0;

    // The unpriced-jobs window (modal); the chosen job number, "" when none was chosen.
    virtual QString openUnpriced(QWidget* parent) = 0;

    // The process flow window (modal) for the job.
    virtual void openProcessFlow(QWidget* parent, const QString& jobNumber) = 0;

    // The job ticket of one job, to the preview (preview) or straight to the printer.
    virtual void printJobTicket(QWidget* parent, bool preview, const QString& jobNumber) = 0;

    // The production detail report of the job number typed in the job window.
    virtual void printProductionDetail(QWidget* parent, const QString& jobNumber) = 0;
};

// The windows the job window uses: those installed by SetJobWindows, else ones that do
// nothing (a job window built without them still enters jobs).
JobWindows& Windows();
void SetJobWindows(std::unique_ptr<JobWindows> windows);

} // namespace jobdesk
