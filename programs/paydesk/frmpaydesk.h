#pragma once
// frmPaydesk: the monthly pay record of each employee, one 發薪資料 row per employee and pay
// month. It opens in the add mode with the month of the record last shown or saved; the
// key (pay month + employee code) is never typed: its box is hidden and follows the month
// and the chosen employee. Choosing the employee (Enter in the code box or the lookup
// button) loads the rates and fixed amounts and gathers the month's overtime, lateness and
// leave; every amount and the totals follow the boxes through the pay model (paymodel.h).
// Saving and deleting keep the employees' annual-leave counts (paystore.h). Esc and the
// close box end the program at once.
#include "programs/paydesk/paymodel.h"

#include "shared/recordform/recordform.h"

#include <QHash>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace paydesk {

class frmPaydesk : public orvane::RecordForm {
public:
    explicit frmPaydesk(QWidget* parent = nullptr);
    ~frmPaydesk() override;

    // ---- state beside the template's
    const QString& LastPayMonth() const { return lastPayMonth_; }
    const QString& ShownEmployeeCode() const { return shownCode_; }
    Money ShownAnnualLeave() const { return shownLeave_; }
    const PayModel& model() const { return model_; }
    const CustomItemCaptions& captions() const { return model_.captions; }

    // ---- operations of the record panel
    // Enter in txt員工代號: the exact code or name, else the lookup on the typed text.
    void ChooseEmployeeByEnter();
    // scmd員工代號: the lookup on the box's text as it stands.
    void ChooseEmployeeByButton();
    // The chosen employee (a row of the employee lookup) into the record, then the
    // month's gatherings and the totals.
    void ApplyChosenEmployee(const orvane::LookupRow& row);
    // Names and shows the custom item boxes (read once, at the first activation).
    void LoadCustomItemCaptions();
    // Fills an employee combo (the blank entry, then one per employee) and proposes the
    // whole code range in the print range boxes; DataStatus.
    int FillEmployeeList(QComboBox* combo);

    // The pay box (a record text box or cbo日月薪) by its object name.
    QLineEdit* payBox(const QString& name) const;

    QLineEdit* txt薪資單號 = nullptr;
    QLineEdit* txt薪資月份 = nullptr;
    QLineEdit* txt員工代號 = nullptr;
    QPushButton* scmd員工代號 = nullptr;
    QLabel* lbl員工姓名 = nullptr;
    QComboBox* cbo日月薪 = nullptr;
    QLabel* lbl遲到扣款3 = nullptr;
    QLabel* lbl加項[2] = {nullptr, nullptr};
    QLabel* lbl減項[2] = {nullptr, nullptr};
    QComboBox* cbo員工代號 = nullptr;       // the query's employee list (kept)
    QLineEdit* txt薪資月份列印 = nullptr;
    QComboBox* cbo員工代號列印 = nullptr;
    QLabel* lbl員工[2] = {nullptr, nullptr};

protected:
    void setAddDefaults() override;
    QString proposeKey() override;
    void focusNewRecord() override;
    QWidget* displayFocus() override;
    void prepareDisplay() override;
    orvane::StoredImage::Queries displayReads(const orvane::KeySql& key) override;
    bool showRow(const db::Connection& conn, const db::Row& row) override;
    void lockKeyFields() override {}
    void noRecord() override;
    void prepareSave() override;
    bool checkRecord() override;
    void writeRecord(db::Connection& conn, const orvane::SaveRequest& s) override;
    QStringList imageColumns() const override;
    void recordSaved(const orvane::SaveRequest& s) override;
    void deleteDependents(db::Connection& conn, const QString& key) override;
    void SetQueryLabels(int index) override;
    void BuildQuerySql() override;
    void printPanelOpening() override;
    void PrintRecords() override;
    bool handleKey(ui::KeyDown& k) override;

private:
    void buildRecordPanel();
    void buildQueryCombo();
    void buildPrintControls();
    QLineEdit* addPayBox(const QString& name, int left, int top, int width);
    QLabel* addLabel(const QString& name, const QString& caption, int left, int top, int width);
    // Copies the model's texts of the named boxes into the window.
    void showBoxes(const PayModel::Changed& changed);
    void edited(const QString& box, const QString& text);
    void colourPrintLabels(int option);
    void clearPrintBoxes();
    void fillPayBasisList();

    PayModel model_;
    QHash<QString, QLineEdit*> boxes_;
    QString lastPayMonth_;
    QString shownCode_;
    Money shownLeave_ = 0;
    bool captionsPending_ = true;
};

} // namespace paydesk
