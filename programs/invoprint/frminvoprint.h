#pragma once
// frmInvoprint: the uniform invoice window. A record form over Invoprint with at most four
// lines in 發票明細 (the grid fml明細): the number proposed from the period's rolls, the
// customer entry, the 5 % tax, the key list the moves and status panels run over, the
// lock of printed invoices, the query by number, customer, period, tax kind or void flag,
// and the print on the pre-printed forms, which marks exactly the invoices printed.
#include "invoicelines.h"
#include "invoices.h"

#include "shared/recordform/recordform.h"

#include <functional>
#include <memory>

namespace report {
struct Document;
}

class QComboBox;
class QLabel;
class QPushButton;
class QToolButton;

namespace invoprint {

class frmInvoprint : public orvane::RecordForm {
public:
    explicit frmInvoprint(QWidget* parent = nullptr);
    ~frmInvoprint() override;

    static orvane::RecordFormSpec description();

    // Window state.
    bool Editable = true;
    QStringList KeyList;           // all numbers by 發票月份, 發票號碼 (OpenKeyList)
    int LineCount() const { return lines_->LineCount; }
    invoprint::InvoiceLines& lines() const { return *lines_; }

    // The key list read afresh; DataStatus (0 rows, 1 none, 9 failed and shown).
    int OpenKeyList();
    // 合計 from the lines, then the tax.
    void SumLineAmounts();
    void ComputeInvoiceTax();
    // Enter in the customer box, and its button.
    void FindInvoiceCustomerByEnter();
    void ChooseCustomerByButton();
    // scmd顯示資料.
    void ShowMonthlyBilling();
    // The print: with an empty number the print panel's choice, else that one invoice.
    // Marks exactly the invoices that reached the printer.
    void PrintInvoices(bool preview, const QString& number);
    // Where a laid-out print goes; true when its pages reached the printer (printed at the
    // printer dialog or from the preview). Default: the modal preview or the printer dialog.
    std::function<bool(const report::Document& doc, bool preview)> output;
    // The offsets dialog of the toolbar's 設定.
    void ShowOffsets();

    grid::SheetGrid* fml明細 = nullptr;
    QComboBox* cbo課稅別 = nullptr;
    QComboBox* cbo作廢 = nullptr;
    QLabel* lbl建檔時間 = nullptr;
    QLabel* lbl合計 = nullptr;
    QLabel* lbl稅額 = nullptr;
    QLabel* lbl總計 = nullptr;
    QPushButton* scmd刪除 = nullptr;
    QPushButton* scmd輔助 = nullptr;
    QToolButton* scmd客戶代號 = nullptr;
    QToolButton* scmd顯示資料 = nullptr;

protected:
    QString proposeKey() override;
    void setAddDefaults() override;
    void focusNewRecord() override;
    QWidget* displayFocus() override;
    void prepareDisplay() override;
    bool showRow(const db::Connection& conn, const db::Row& row) override;
    void prepareSave() override;
    bool checkRecord() override;
    void writeRecord(db::Connection& conn, const orvane::SaveRequest& s) override;
    // The lines the save writes anew, beside the header's fields.
    orvane::StoredImage::Queries imageParts(const orvane::KeySql& key) override
    {
        return {orvane::linesImage(QStringLiteral("發票明細"), QStringLiteral("發票號碼"), key)};
    }
    bool saveFollowUp(const orvane::SaveRequest& s) override;
    void saveStopped(bool adding) override;
    void deleteDependents(db::Connection& conn, const QString& key) override;
    void afterDelete() override;
    void beforeFirstMode() override;
    void noRecord() override;
    std::optional<QStringList> browseKeys(db::Connection&) override;
    void NotifyRecordShown(const QString& mode) override;
    void SetQueryLabels(int index) override;
    void queryPanelOpening() override;
    void BuildQuerySql() override;
    void printPanelOpening() override;
    void PrintRecords() override;
    void toolbarCommand(const QString& key) override;
    bool handleKey(ui::KeyDown& k) override;

private:
    QList<QWidget*> headerControls() const;
    void lockHeader();
    void fillLists();
    invoprint::Invoice invoiceOnScreen() const;

    std::unique_ptr<invoprint::InvoiceLines> lines_;
    QString proposal_;          // the number the add mode proposed
    bool settingCustomer_ = false;
};

} // namespace invoprint
