#pragma once
// The invoice registers: one record window over Vendinvoice (the uniform invoices received
// from vendors) or Clientinvoice (those issued to customers). The two differ only in their
// names (InvoiceRegisterNames): the counterparty's table and columns, its lookup, where its
// lookup row keeps the tax rate, the captions and the list layout. The window opens on a
// new invoice dated today; the counterparty comes from a typed code or short name or from
// the lookup, the tax from the counterparty's rate on Enter in the amount box.
#include "shared/recordform/recordform.h"

#include <memory>

class QLabel;
class QToolButton;

namespace orvane {

struct InvoiceRegisterNames {
    bool vendor = true;        // vendor register (else customer)
    QString program;           // "Vendinvoice": the window's caption and the table
    QString window;            // object name "frmVendinvoice"
    QString codeColumn;        // 廠商代號 / 客戶代號
    QString nameColumn;        // 廠商簡稱 / 客戶簡稱
    QString master;            // 廠商資料 / 客戶資料
    QString codeCaption;       // "廠商名稱:" / "客戶名稱:"
    QString buttonTip;         // "廠商視窗" / "客戶視窗"
    QString queryOption;       // "廠商名稱" / "客戶名稱"
    QString queryLabel;        // "廠  商  名  稱:" / "客  戶  名  稱:"
    QString layoutName;        // rpt廠商發票明細表 / rpt客戶發票明細表
    QString layoutTitle;       // 廠商發票明細表 / 客戶發票明細表
    QString columnHeading;     // "廠　　商" / "客　　戶"
};

const InvoiceRegisterNames& VendorInvoiceNames();
const InvoiceRegisterNames& CustomerInvoiceNames();

class InvoiceRegisterForm : public RecordForm {
public:
    explicit InvoiceRegisterForm(const InvoiceRegisterNames& names, QWidget* parent = nullptr);
    ~InvoiceRegisterForm() override;

    static RecordFormSpec description(const InvoiceRegisterNames& names);
    const InvoiceRegisterNames& names() const { return names_; }

    // The rate (發票稅率, percent) of the counterparty set last: by Enter in the code box,
    // by the lookup button or by a display. 0 at start; nothing else resets it.
    double TaxRate = 0;

    QLineEdit* txt發票號碼 = nullptr;
    QLineEdit* txt發票日期 = nullptr;
    QLineEdit* txtCode = nullptr;       // txt廠商代號 / txt客戶代號
    QToolButton* scmdCode = nullptr;    // scmd廠商代號 / scmd客戶代號
    QLabel* lblName = nullptr;          // lbl廠商簡稱 / lbl客戶簡稱
    QLineEdit* txt金額 = nullptr;
    QLineEdit* txt發票稅額 = nullptr;
    QLineEdit* txt發票總額 = nullptr;
    QLineEdit* txt說明 = nullptr;

    // Enter in the code box: the counterparty found by code or short name, else the
    // lookup on the typed text.
    void ConfirmCode();
    // The lookup button: the lookup over all; no choice changes nothing.
    void PickCounterparty();
    // Enter in the amount box: tax from TaxRate, the total after it.
    void ComputeInvoiceTax();
    // Every change of the tax: total = amount + tax.
    void RecomputeInvoiceTotal();

protected:
    void setAddDefaults() override;
    void focusNewRecord() override;
    void afterFirstMode() override;
    QString proposeKey() override { return QString(); }
    StoredImage::Queries displayReads(const KeySql& key) override;
    bool showRow(const db::Connection& conn, const db::Row& row) override;
    void prepareSave() override;
    bool checkRecord() override;
    void BuildQuerySql() override;
    void printPanelOpening() override;
    void setPrintRange() override;
    std::unique_ptr<report::Layout> makeRoster() override;
    bool handleKey(ui::KeyDown& k) override;

private:
    const InvoiceRegisterNames& names_;
};

} // namespace orvane
