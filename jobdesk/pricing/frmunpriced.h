#pragma once
// frm製版批價輔助視窗: the jobs still waiting for pricing (completion date empty or null)
// of customers whose code begins with the filter, received in a date range. Enter or the
// right mouse button on the list chooses a job: its five columns come back in result()
// 0-4 and the window closes; Esc and the close box leave it empty. The range
// of the last filter run stays in UnpricedDateFrom / UnpricedDateTo for the next opening.
#include "shared/core/records/finders.h"

#include "platform/db/db.h"
#include "platform/grid/listgrid.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class QStatusBar;

namespace db {
class Connection;
}
namespace ui {
class KeyPreview;
}

namespace jobdesk::pricing {

// 工單單號, 收件日期, 檔案名稱, 客戶, 印件名稱 of the unpriced jobs, descending 工單單號.
// The customer filter is a LIKE key bound as a parameter ("%" and "_" act as wildcards);
// the dates compare as text, both ends included. Throws db::Error.
grid::ListData UnpricedJobs(db::Connection& conn, const QString& customerPrefix, const QString& from,
                            const QString& to);
// The statement and its values, for a list that reads it as it is scrolled.
std::pair<QString, db::Params> UnpricedJobsQuery(const QString& customerPrefix, const QString& from, const QString& to);

class frm製版批價輔助視窗 : public QDialog {
public:
    explicit frm製版批價輔助視窗(QWidget* parent = nullptr);
    ~frm製版批價輔助視窗() override;

    QLineEdit* txt日期_起;
    QLineEdit* txt日期_末;
    QLineEdit* txt客戶代號;
    QPushButton* scmd客戶代號;
    QLabel* lbl客戶簡稱;
    QPushButton* scmd篩選;
    grid::ListGrid* MSHFlexGrid1;
    QStatusBar* StatusBar1;

    orvane::FieldRows CustomerRows;

    void ListUnpricedJobs();
    // DataStatus: Done customers loaded, NothingToDo none stored, Failed the read failed (shown).
    int LoadCustomerRows();
    // Enter in the customer field: a code or short name of the list, else the lookup.
    void findCustomer();
    void chooseCustomer();
    // The chosen job's row; every element empty until one is chosen.
    const orvane::LookupRow& result() const { return result_; }

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void choose(int row);
    bool firstActivation_ = true;
    bool chosen_ = false;
    orvane::LookupRow result_{};
    ui::KeyPreview* keys_;
};

} // namespace jobdesk::pricing
