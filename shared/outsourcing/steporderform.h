#pragma once
// StepOrderForm: the order window of the outsourcing kinds that send one step of a job out
// with a typed amount (computer work, colour separation): the header of number, vendor,
// date, amount, employee (code first) and remark at fixed places, the lines grid at the
// instance's height, a job found by number or chosen in the kind's job lookup and copied
// into its line by a column map, and each line posted on the kind's step of 製版流程.
#include "shared/outsourcing/outsourcingform.h"
#include "shared/outsourcing/outsourcingkinds.h"

#include <utility>
#include <vector>

namespace orvane {

struct StepOrderLayout {
    const OutsourcingKind* kind = nullptr;
    const JobLookupSpec* lookup = nullptr;
    // (grid column from 1, element of the job lookup's row) copied by the job fill, each trimmed.
    std::vector<std::pair<int, int>> jobFill;
    int settledColumn = 0;       // 結案: "Y" after a job fill
    int gridTop = 2160;          // the frame of the grid (twips); the buttons 3960 below
};

class StepOrderForm : public OutsourcingForm {
public:
    StepOrderForm(OutsourcingSpec spec, StepOrderLayout layout, QWidget* parent = nullptr);

    const StepOrderLayout& stepLayout() const { return layout_; }
    // The job fill of a line from a job row of the kind's lookup.
    void FillJob(int row, const LookupRow& job);

protected:
    void postLine(db::Connection& conn, const QStringList& line, Posting p) override;

private:
    bool chooseJob(int row, const QString& key);
    StepOrderLayout layout_;
};

} // namespace orvane
