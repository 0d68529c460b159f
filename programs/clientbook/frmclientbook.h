#pragma once
// Clientbook's window over the customer master 客戶資料: the party form with the two staff
// pairs (sales person, factory person), the side windows 明細 (contacts) and 牌價 (the
// customer's own price list), the bulk-mail list, and three rosters. A rename carries the
// code into the tables that name the customer; a customer in use cannot be deleted (the
// lists: schema::CustomerCodeReferences).
#include "shared/partybook/partyform.h"

class QLabel;

namespace clientbook {

class frmClientbook : public orvane::PartyForm {
public:
    explicit frmClientbook(QWidget* parent = nullptr);

    static orvane::RecordFormSpec description();

    QLineEdit* txt員工代號[2] = {nullptr, nullptr};
    QLabel* lbl員工姓名[2] = {nullptr, nullptr};
    QLabel* lblSalesPerson = nullptr;   // Label2(1) "業務人員:" of the print panel
    QLineEdit* txtSalesPerson = nullptr; // txt列印範圍(2)

    // The side windows are opened through these (tests replace them); the contacts and the
    // prices get the customer code typed in the key box.
    std::function<void(QWidget* parent, const QString& code)> openContacts;
    std::function<void(QWidget* parent, const QString& code)> openPrices;
    std::function<void(QWidget* owner)> openBulk;

protected:
    void sideCommand(const QString& key) override;
    void openBulkMail() override;
    bool enterIn(QWidget* w) override;
    bool handleKey(ui::KeyDown& k) override;
    std::unique_ptr<report::Layout> makeRoster() override;

private:
    void showSalesPerson();
};

} // namespace clientbook
