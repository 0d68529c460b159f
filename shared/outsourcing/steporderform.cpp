/*
 * Lays out the order window for a single job step and connects its lines to the job look-up. A
 * typed number and the help key both end in FillJob, which copies the found job into the row by
 * the layout's column map. postLine later reduces a line to its job number and a settled flag for
 * the kind's step.
 */
#include "shared/outsourcing/steporderform.h"

#include "shared/core/session/context.h"

#include "platform/grid/sheetgrid.h"
#include "platform/ui/modal.h"

#include <QLineEdit>

namespace orvane {

// layout_ holds bare pointers to the kind and look-up, so both must be set and outlive the window.
StepOrderForm::StepOrderForm(OutsourcingSpec spec, StepOrderLayout layout, QWidget* parent)
    : OutsourcingForm(std::move(spec), parent), layout_(std::move(layout))
{
    const int h = 375;
    // Captions sit 60 twips below their box's top: top 360 gives 420.
    auto cap = [](int left, int top) { return QRect(left, top + 60, 1080, 330); };
    addNumberBox(cap(540, 360), {1680, 360, 1335, h});
    addVendorBoxes(cap(3720, 360), {4860, 360, 1335, h}, {6180, 360, 315, h}, {6480, 360, 1620, h});
    addDateBox(cap(8760, 360), {9900, 360, 1035, h});
    addAmountBox(cap(540, 960), {1680, 960, 1335, h}, true);
    txt(QStringLiteral("金額"))->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    addEmployeeBoxes(QStringLiteral("外發人員:"), cap(3720, 960), {4860, 960, 1335, h}, {6180, 960, 315, h},
                     {6480, 960, 1620, h});
    addRemarkBox(cap(540, 1560), {1680, 1560, 6435, h});
    const int top = layout_.gridTop;
    // With top 2160 the grid ends at 5895 and the buttons start at 6120.
    addLinesGrid({300, top, 11175, 3735}, {1560, top + 3960, 1200, 525}, {300, top + 3960, 1200, 525});
    fitLinesGrid({2, 3}); // 印件名稱 and the text after it
    paintHeader();
    fitWindowHeight(RecordForm::spec().size.height());

    lines().jobLookup = [this](int row) { return chooseJob(row, fml明細->cellText(row, 1)); };
    lines().jobEdited = [this](int row, const QString& text) {
        // An exact match fills the row without a window; otherwise the look-up opens on the typed
        // text.
        const LookupRow job = FindJobByNumber(*layout_.lookup, text);
        if (!TrimBlanks(job[0]).isEmpty()) {
            FillJob(row, job);
            return true;
        }
        return chooseJob(row, text);
    };
}

bool StepOrderForm::chooseJob(int row, const QString& key)
{
    JobLookupWindow w(*layout_.lookup, key, this);
    ui::execModal(w);
    // A blank first element means nothing was chosen, and the row is left alone.
    if (TrimBlanks(w.result()[0]).isEmpty())
        return false;
    FillJob(row, w.result());
    return true;
}

void StepOrderForm::FillJob(int row, const LookupRow& job)
{
    // A pair (2, 3) puts element 3 into grid column 2.
    for (const auto& [column, element] : layout_.jobFill)
        fml明細->setCellText(row, column, TrimBlanks(job[size_t(element)]));
    if (layout_.settledColumn > 0)
        fml明細->setCellText(row, layout_.settledColumn, QStringLiteral("Y"));
}

void StepOrderForm::postLine(db::Connection& conn, const QStringList& line, Posting p)
{
    // Reset gives unsettled whatever the line says. Cells count from 0, so settled column 5 is
    // cell 4.
    const bool settled = p == Posting::Flag && layout_.settledColumn > 0
                         && TrimBlanks(line.value(layout_.settledColumn - 1)) == u"Y";
    PostStepLine(conn, *layout_.kind, TrimBlanks(line.value(0)), settled);
}

} // namespace orvane
