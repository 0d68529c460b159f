#pragma once
// frmPlateissue: the plate issues (版材出庫資料), a movement window over a plate material
// that also names the customer who uses the plates: a saved issue takes its quantity, or
// the change of it, from the material's running stock; a delete gives it back. The
// customer counts only while its short name is shown. Its list is the plate issue list.
#include "shared/stockdocs/movementlist.h"
#include "shared/stockdocs/platemovementform.h"

class QLabel;
class QToolButton;

namespace plateissue {

orvane::MovementSpec PlateIssueSpec();

class frmPlateissue : public orvane::PlateMovementForm {
public:
    explicit frmPlateissue(QWidget* parent = nullptr);

    QToolButton* scmd客戶代號 = nullptr;
    QLabel* lbl客戶簡稱 = nullptr;

protected:
    void setAddDefaults() override;
    void prepareDisplay() override;
    bool showRow(const db::Connection& conn, const db::Row& row) override;
    void prepareSave() override;
    void extraValues(orvane::ColumnValues& values) override;
    bool handleKey(ui::KeyDown& k) override;

private:
    void chooseCustomer(bool byEnter);
};

// The plate issue list: issues of a date range and a size range.
class rpt版材出庫明細表 : public orvane::MovementList {
public:
    explicit rpt版材出庫明細表(const orvane::PrintRequest& request);
};

} // namespace plateissue
