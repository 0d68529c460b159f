#pragma once
// Pieces the job reports of the report centre (and the business programs' own job lists)
// are built from: the completion state of a request, the two-half step cell of the
// progress reports and a page number that starts again for each key.
#include <QString>

namespace report {
class Layout;
}

namespace orvane {

// Which jobs a request covers by their completion date.
enum class Completion { Done = 0, Open = 1, All = 2 };
// From an option's index (0 已完工, 1 未完工, anything else 全部).
Completion CompletionOf(int reportOption);
// From the option's text ("已完工", "未完工"; any other text 全部).
Completion CompletionOf(const QString& callerMode);
// The condition on the completion-date column (quoted, qualified as the statement needs):
// done = neither Null nor empty, open = Null or empty, all = "" (no condition).
QString CompletionCondition(Completion c, const QString& column);

// The two halves of a step's cell in the progress reports: the mark of a required step
// above, the step's progress below.
struct StepCell {
    QString mark;  // "ˇ" when the step's 流程 column is "1"
    QString lower;
};
// The lower half is the first eight characters of the completion stamp (MM/DD-hh).
StepCell StampCell(const report::Layout& row, int step);
// The lower half is "OK" for a done step (完工 "Y"), "外發" for one sent out ("H").
StepCell StateCell(const report::Layout& row, int step);
// The name of step N's column of a group (流程, 完工, 完成 …) as a view row carries it,
// unquoted: StepColumnName(3, "完成") is 完成3.
QString StepColumnName(int step, const QString& group);

// A page number per key: a new key starts at 1, the same key counts on.
class KeyPageCounter {
public:
    int next(const QString& key);
    void reset() { started_ = false; page_ = 0; }
    int page() const { return page_; }

private:
    bool started_ = false;
    QString key_;
    int page_ = 0;
};

} // namespace orvane
