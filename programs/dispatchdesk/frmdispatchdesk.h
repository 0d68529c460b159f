#pragma once
// frmDispatchdesk: the delivery note window. A record form over 送版資料 that opens on a new
// note: the plate line chosen in the plate-line lookup (add mode only), the plant and
// customer entries, the save with the line's sent mark, the five-option query and the
// printed delivery note.
#include "dispatch.h"

#include "shared/core/records/lookuprow.h"
#include "shared/recordform/recordform.h"

class QComboBox;
class QLabel;
class QToolButton;

namespace dispatchdesk {

class frmDispatchdesk : public orvane::RecordForm {
public:
    explicit frmDispatchdesk(QWidget* parent = nullptr);
    ~frmDispatchdesk() override;

    static orvane::RecordFormSpec description();

    QLabel* lbl客戶簡稱 = nullptr;
    QLabel* lbl廠商簡稱 = nullptr;
    QComboBox* cbo附樣 = nullptr;
    QToolButton* scmd工單單號 = nullptr;
    QToolButton* scmd廠商代號 = nullptr;
    QToolButton* scmd客戶代號 = nullptr;

    // The job row and the plate line, as the plate-line lookup hands them back, into the
    // boxes; an empty job number changes nothing.
    void TakePlateLine(const orvane::LookupRow& job, const orvane::LookupRow& line);

protected:
    void setAddDefaults() override;
    void focusNewRecord() override;
    void afterFirstMode() override;
    void prepareDisplay() override;
    bool showRow(const db::Connection& conn, const db::Row& row) override;
    void lockKeyFields() override;
    void prepareSave() override;
    bool checkRecord() override;
    QString drawNumber(db::Connection& conn) override;
    void writeRecord(db::Connection& conn, const orvane::SaveRequest& s) override;
    void deleteDependents(db::Connection& conn, const QString& key) override;
    void BuildQuerySql() override;
    void printPanelOpening() override;
    void PrintRecords() override;
    bool handleKey(ui::KeyDown& k) override;

private:
    dispatchdesk::Note noteOnScreen() const;
    void choosePlateLine();
    void chooseCustomer(bool byEnter);
    void choosePlant(bool byEnter);
};

} // namespace dispatchdesk
