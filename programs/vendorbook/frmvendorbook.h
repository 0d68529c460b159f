#pragma once
// Vendorbook's window over the vendor master 廠商資料: the party form with the line of
// business (phrases "Q-營業性質" or typed), the side windows 明細 (contacts) and 咬口 (a
// printing plant's gripper margins), the bulk-mail list, and two rosters. A rename carries
// the code into the tables that name the vendor, plate lines included, and every edit save
// the short-name copies; a vendor in use cannot be deleted (the lists:
// schema::VendorCodeReferences).
#include "shared/partybook/partyform.h"

class QComboBox;

namespace vendorbook {

class frmVendorbook : public orvane::PartyForm {
public:
    explicit frmVendorbook(QWidget* parent = nullptr);

    static orvane::RecordFormSpec description();

    QComboBox* cbo營業性質 = nullptr;

    // The contacts and the gripper margins get the vendor code typed in the key box.
    std::function<void(QWidget* parent, const QString& code)> openContacts;
    std::function<void(QWidget* parent, const QString& code)> openGrippers;
    std::function<void(QWidget* owner)> openBulk;

protected:
    void sideCommand(const QString& key) override;
    void openBulkMail() override;
    void setAddDefaults() override;
    void prepareDisplay() override;
    void queryPanelOpening() override;
    std::unique_ptr<report::Layout> makeRoster() override;
};

} // namespace vendorbook
