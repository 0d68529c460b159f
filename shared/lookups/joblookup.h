#pragma once
// JobLookupWindow: the one-list job lookup of the programs that charge something against a
// job order (defect records, the outsourcing orders). A list of jobs newest first, narrowed
// by a job-number prefix or a part of the job name typed into its filter box (the key it
// opens with fills it first); Enter or the right mouse button in the list takes the row into
// result() (element i = column i), Esc closes with result() empty. What a window lists is
// data: its columns, the tables they come from and the condition that keeps only the jobs
// it offers (open jobs of an outsourcing kind), all fixed in code.
//
//     frm製版輔助視窗_錯誤記錄 w(TrimBlanks(txt工單單號->text()), this);
//     ui::execModal(w);
//     if (!TrimBlanks(w.result()[0]).isEmpty()) ...
#include "platform/ui/modal.h"
#include "shared/core/records/lookuprow.h"
#include "shared/lookups/lookupqueries.h"

#include <QDialog>
#include <QRect>
#include <vector>

namespace db {
class Connection;
}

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

// One column of the list: its heading (the name it is selected as), the SQL expression
// over the window's tables, its width in twips (0 hides it) and whether it is right-aligned
// (heading too).
struct JobLookupColumn {
    QString heading;
    QString expression;
    int width = 0;
    bool rightAligned = false;
};

struct JobLookupSpec {
    QString objectName;
    QString caption;
    int clientWidth = 10530;
    int clientHeight = 6660;
    int left = 1245;                 // screen position after centring (twips); top is 1150
    QRect listTwips{120, 120, 10275, 5655};
    // FROM with its joins, e.g. "製版資料" j inner join "客戶資料" k on k."客戶代號" = j."客戶代號".
    QString from;
    // The jobs the window offers at all (an outsourcing kind's open jobs); empty: every job.
    // It holds for the fallback too.
    QString openCondition;
    QString numberColumn;            // begins with the filter text (the job number)
    QString nameColumn;              // contains the filter text (the job name)
    QString order;                   // ORDER BY, newest first
    std::vector<JobLookupColumn> columns;
    QString errorTitle;
    QString hint = QStringLiteral("選取時請按[ENTER]或滑鼠右鍵一下!!");
};

namespace lookup {
// The window's two queries: the filtered one ("%" and "_" typed match literally), then the
// fallback without the filter.
std::vector<Query> JobQueries(const JobLookupSpec& spec, const QString& filter);
}

// The one job whose number equals the text (trimmed), in the window's columns and under its
// conditions (a job the window would not list is not found): element i = column i, each
// trimmed; all empty when none. Throws db::Error.
LookupRow FindJobByNumber(db::Connection& conn, const JobLookupSpec& spec, const QString& number);
// The same on a connection of its own; a failure is shown titled "依工單單號取得製版資料錯誤"
// and finds nothing.
LookupRow FindJobByNumber(const JobLookupSpec& spec, const QString& number);

class JobLookupWindow : public QDialog {
public:
    JobLookupWindow(const JobLookupSpec& spec, const QString& key, QWidget* parent = nullptr);
    ~JobLookupWindow() override;

    const JobLookupSpec& spec() const { return spec_; }
    const QString& key() const { return key_; }
    bool chosen() const { return chosen_; }
    // The chosen row; every element empty until one is chosen.
    const LookupRow& result() const { return result_; }

    // Fills the list with the jobs for the filter text (all the window offers when none
    // matches); the row number selected before stays selected, or the last row. A failure
    // is shown under the window's error title and the list keeps what it showed.
    void FillGrid(const QString& filter);

    grid::ListGrid* MSHFlexGrid1;
    QFrame* SSPanel1;
    QLabel* Label1;
    QLineEdit* txt篩選;
    QPushButton* scmd確定;
    QStatusBar* StatusBar1;
    QLabel* statusText;

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void choose(int row);
    JobLookupSpec spec_;
    QString key_;
    LookupRow result_{};
    bool firstActivation_ = true;
    bool chosen_ = false;
    ui::KeyPreview* keys_;
};

namespace lookups {
// The defect record's job lookup: every job with an existing customer.
extern const JobLookupSpec 錯誤記錄;
}

template <const JobLookupSpec& Spec>
class JobLookupOf : public JobLookupWindow {
public:
    explicit JobLookupOf(const QString& key, QWidget* parent = nullptr) : JobLookupWindow(Spec, key, parent) {}
};

} // namespace orvane

using frm製版輔助視窗_錯誤記錄 = orvane::JobLookupOf<orvane::lookups::錯誤記錄>;
