#pragma once
// frmFaultlog: the defect record window. A record form over 錯誤記錄資料: the job, customer,
// operator and handler entries, the department list, the eight remake marks, the copy
// button of Toolbar2, the six-option query and the printed defect record.
#include "faults.h"

#include "shared/recordform/recordform.h"

#include <array>

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QToolBar;
class QToolButton;

namespace faultlog {

class frmFaultlog : public orvane::RecordForm {
public:
    explicit frmFaultlog(QWidget* parent = nullptr);
    ~frmFaultlog() override;

    static orvane::RecordFormSpec description();

    // The copy of Toolbar2: a new number and date asked, then the record on screen saved
    // under them.
    void CopyRecord();

    QLabel* lbl作業人員 = nullptr;
    QLabel* lbl客戶簡稱 = nullptr;
    QComboBox* cbo部門 = nullptr;
    std::array<QCheckBox*, 8> schk結果{};
    QToolBar* Toolbar2 = nullptr;
    QAction* copyButton = nullptr;
    QToolButton* scmd作業人員代號 = nullptr;
    QToolButton* scmd工單單號 = nullptr;
    QToolButton* scmd客戶代號 = nullptr;
    QToolButton* scmd處理人員代號 = nullptr;

protected:
    void setAddDefaults() override;
    void prepareDisplay() override;
    bool showRow(const db::Connection& conn, const db::Row& row) override;
    void prepareSave() override;
    bool checkRecord() override;
    QString drawNumber(db::Connection& conn) override;
    void writeRecord(db::Connection& conn, const orvane::SaveRequest& s) override;
    void BuildQuerySql() override;
    void printPanelOpening() override;
    int countPrintRows(db::Connection& conn) override;
    std::unique_ptr<report::Layout> makeRoster() override;
    bool handleKey(ui::KeyDown& k) override;

private:
    faultlog::DefectRecord recordOnScreen() const;
    void chooseJob(bool byEnter);
    void chooseCustomer(bool byEnter);
    void chooseOperator(bool byEnter);
    void chooseHandler(bool byEnter);
};

} // namespace faultlog
