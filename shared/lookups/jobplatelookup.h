#pragma once
// The two-list lookup of a job and one of its plate lines: an upper list of jobs that still
// have plate lines to choose (filtered by the box above it) and a lower list of the current
// job's plate lines. The caller hands the window its typed text and opens it modally; a
// choice (Enter or the right button in the plate list) leaves the job row in jobRow() and
// the plate row in plateRow(), every column as text, hidden ones included. An empty
// plateRow()[0] means nothing was chosen.
//
//     frm製版輔助視窗_晒版外發 w(TrimBlanks(cellText), this);
//     ui::execModal(w);
//     if (!TrimBlanks(w.plateRow()[0]).isEmpty()) ... w.jobRow()[0], w.plateRow()[1] ...
//
// One window, one description per caller: which view lists the jobs, which plate lines
// are offered, the widths and the error titles.
#include "platform/ui/modal.h"
#include "shared/core/records/lookuprow.h"
#include "shared/lookups/lookupqueries.h"

#include <QDialog>
#include <vector>

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QStatusBar;

namespace grid {
class ListGrid;
}
namespace ui {
class KeyPreview;
}

namespace orvane {

struct JobPlateLookupSpec {
    QString objectName;
    QString caption;
    int clientWidth = 11400;       // twips
    int clientHeight = 7680;
    double left = 2085;            // screen position of the window's top-left corner
    double top = 1150;
    QString filterCaption = QStringLiteral("篩選單號或名稱：");
    QString statusText = QStringLiteral("選取工單後按滑鼠右鍵或按「ENTER」取出資料!");

    // The job list: `select distinct <jobColumns> from <jobSource>`, restricted to the rows
    // whose jobNumberColumn begins with the filter or whose jobNameColumn contains it (the
    // filter matched literally), ordered by jobOrder; when that gives no row, the same
    // without the restriction. Column 0 must be the job number. Names come from code.
    QString jobColumns;
    QString jobSource;
    QString jobNumberColumn;
    QString jobNameColumn;
    QString jobOrder;
    std::vector<int> jobWidths;    // per column, twips; 0 hides the column
    QString jobErrorTitle;

    // The plate list of one job: a statement with one parameter, the job number.
    QString plateSql;
    std::vector<int> plateWidths;
    QString plateErrorTitle;
};

// The statements of the two lists (tests and benchmarks run them without the window).
std::vector<lookup::Query> JobListQueries(const JobPlateLookupSpec& spec, const QString& filter);
lookup::Query PlateListQuery(const JobPlateLookupSpec& spec, const QString& jobNumber);

class JobPlateLookupWindow : public QDialog {
public:
    JobPlateLookupWindow(const JobPlateLookupSpec& spec, const QString& key, QWidget* parent = nullptr);
    ~JobPlateLookupWindow() override;

    const JobPlateLookupSpec& spec() const { return spec_; }
    const QString& key() const { return key_; }
    // True once a plate row with a job number was taken.
    bool chosen() const { return chosen_; }
    // The chosen job row and plate row; every element empty until a plate row is taken.
    const LookupRow& jobRow() const { return jobRow_; }
    const LookupRow& plateRow() const { return plateRow_; }

    // Refills the job list with the filter, keeping the current row number (the last row
    // when the new list is shorter), then the plate list of that job.
    void FillJobList(const QString& filter);
    // Refills the plate list with the lines of the job; its first row becomes current.
    void FillPlateList(const QString& jobNumber);

    QFrame* SSPanel1;
    QLabel* Label1;
    QLineEdit* txt篩選;
    QPushButton* scmd確定;
    grid::ListGrid* MSHFlexGrid1;   // jobs
    grid::ListGrid* MSHFlexGrid2;   // plate lines of the current job
    QStatusBar* StatusBar1;
    QLabel* statusText;

protected:
    void showEvent(QShowEvent* e) override;

private:
    void choose();
    void jobRowChanged(int row);

    JobPlateLookupSpec spec_;
    QString key_;
    LookupRow jobRow_{};
    LookupRow plateRow_{};
    bool firstActivation_ = true;
    bool chosen_ = false;
    int shownJobRow_ = 1;
    ui::KeyPreview* keys_;
};

template <const JobPlateLookupSpec& Spec>
class JobPlateLookupOf : public JobPlateLookupWindow {
public:
    explicit JobPlateLookupOf(const QString& key, QWidget* parent = nullptr) : JobPlateLookupWindow(Spec, key, parent) {}
};

namespace lookups {
// Jobs with plate lines not yet sent out for exposure, not dispatched, with a gripper size.
extern const JobPlateLookupSpec 製版晒版外發;
} // namespace lookups

} // namespace orvane

using frm製版輔助視窗_晒版外發 = orvane::JobPlateLookupOf<orvane::lookups::製版晒版外發>;
