#pragma once
// PartyForm: what the customer window (Clientbook) and the vendor window (Vendorbook) share
// on top of the record form — the twenty boxes of a party's own columns, the side toolbar
// Toolbar2 (enabled exactly while a stored party is on screen in 修改), the quick search
// "速查" by short name and phone, the toolbar's 郵件表 (`list`), Esc and the close box that
// end the program at once, and the rename cascade, the delete check and the rows that go
// with a deleted party, over the party's key list (schema/keyrefs.h).
//
//     PartyNames n = PartyNames::customer();
//     class frmClientbook : public orvane::PartyForm {
//         frmClientbook() : PartyForm(description(), PartyNames::customer()) { … }
//         void sideCommand(const QString& key) override;   // 明細, 牌價
//         void openBulkMail() override;                    // 郵件表
//     };
#include "schema/keyrefs.h"
#include "shared/partybook/partycolumns.h"
#include "shared/recordform/recordform.h"

#include <QStringList>

class QAction;
class QFrame;
class QToolBar;

namespace orvane {

// The names that differ between the two variants.
struct PartyNames {
    QString noun;          // "客戶" / "廠商"
    QString table;         // 客戶資料
    QString keyColumn;     // 客戶代號
    QString shortColumn;   // 客戶簡稱
    QString fullColumn;    // 客戶全銜
    QString payColumn;     // 收款方式 / 付款方式
    QString detailTable;   // 客戶明細
    const schema::KeyReferences* references = nullptr; // where the code is held elsewhere
    PartyKind kind = PartyKind::Customer;                // its columns (partycolumns.h)
    static PartyNames customer();
    static PartyNames vendor();
};

// The description both windows start from: table, key, captions, required columns,
// messages, the options (Esc and the close box close at once, F2/F4 record the return
// place, the query's default option 1, 還原's failed display unreported).
RecordFormSpec PartySpec(const PartyNames& n);

class PartyForm : public RecordForm {
public:
    PartyForm(RecordFormSpec spec, PartyNames names, QWidget* parent = nullptr);

    const PartyNames& names() const { return names_; }

    // ---- the side toolbar
    QToolBar* Toolbar2 = nullptr;
    QAction* sideButton(const QString& key) const;

    // ---- 速查
    QFrame* SSFrame1 = nullptr;
    QLineEdit* txt電話 = nullptr;
    QLineEdit* txt簡稱 = nullptr;
    // The two picture buttons and Enter in either box.
    void QuickSearchClicked();
    // An exact match on short name and/or phone shows the party; else the query panel on
    // 簡稱 (name given) or 聯絡電話 (phone only), listing the candidates.
    void QuickSearch(const QString& shortName, const QString& phone);
    using RecordForm::QuickSearch;

    // The key box's text as the side windows take it (also during an unsaved rename).
    QString typedKey() const;

    // The top of the record panel's row where the instance's own controls go (staff pair,
    // line of business): the row below the last row of PartyColumns' boxes.
    int ownRowTop() const;
    static constexpr int captionLeft = 60, boxLeft = 1500, rightCaptionLeft = 4860, rightBoxLeft = 6300;

protected:
    // A button of Toolbar2; its click runs sideCommand(key).
    QAction* addSideButton(const QString& key, const QString& caption, const QString& toolTip,
                           QStyle::StandardPixmap icon);
    virtual void sideCommand(const QString&) {}
    virtual void openBulkMail() {}
    void toolbarCommand(const QString& key) override;
    bool handleKey(ui::KeyDown& k) override;
    bool checkRecord() override;
    void prepareSave() override;
    void setAddDefaults() override;
    void carryKey(db::Connection& conn, const QString& oldKey, const QString& newKey) override;
    void writeRecord(db::Connection& conn, const SaveRequest& s) override;
    void checkDelete(db::Connection& conn, const QString& key) override;
    void deleteDependents(db::Connection& conn, const QString& key) override;

    // Enter in a box of the instance (staff pair …), before it moves on; true when taken.
    virtual bool enterIn(QWidget*) { return false; }

private:
    void syncSideToolbar();
    void buildPartyBoxes();
    void buildQuickSearch();

    PartyNames names_;
    std::vector<QAction*> side_;
};

} // namespace orvane
