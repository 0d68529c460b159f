#pragma once
// Bulk mail: the window that picks the customers (Clientbook) or vendors (Vendorbook) of a
// mass mailing, and its four layouts — the list for the post office and three envelopes.
//
// 確認 loads every party billed in a month within a code range (每月請款 / 每月付款);
// single parties come in by the code column's lookup; column 列印 marks the rows ("Y"
// prints). A print button writes the "Y" codes into 大宗郵件 and reads them back, joined to
// the master, in one transaction on one connection: the table is shared by every
// workstation, so a print started elsewhere at the same moment cannot swap the selection.
// The rows read are handed to the layout, which runs no query of its own.
//
//     BulkMailWindow w(PartyNames::customer(), owner);
//     ui::execModal(w);
#include "platform/report/layout.h"
#include "shared/core/records/finders.h"
#include "shared/partybook/partyform.h"
#include "shared/core/records/companycard.h"

#include <QDialog>
#include <functional>
#include <memory>

class QLabel;
class QLineEdit;
class QPushButton;

namespace grid {
class SheetGrid;
}
namespace ui {
class KeyPreview;
}

namespace orvane {

class DetailGrid;

enum class MailPrint { List, LargeEnvelope, LandscapeEnvelope, PortraitEnvelope };

// The print's selection stored in 大宗郵件, inside the caller's transaction: the table
// emptied and the codes written. Every workstation shares the table, so one print at a time
// holds it, until its transaction ends. Throws db::Error.
void StoreBulkMailSelection(db::Connection& conn, const QStringList& codes);

// The selection as the layouts print it: 大宗郵件 joined to the master on the code, in code
// order; columns 客戶代號, 簡稱, 全銜, 通訊地址, 聯絡人. Throws db::Error.
report::Table ReadBulkMailRows(db::Connection& conn, const PartyNames& n);

// rpt大宗郵件明細_客戶 / _廠商: portrait Letter, the head on every page, a numbered line an
// addressee, the count after the last line.
class BulkMailList : public report::Layout, public orvane::CompanyHeaded {
public:
    BulkMailList(const PartyNames& n, report::Table rows);

protected:
    void ActiveReport_ReportStart() override;
    void GroupHeader1_Format() override;
    void Detail_Format() override;
    void GroupFooter1_Format() override;

private:
    report::Control& txt頁次;
    report::Control& txt寄件人;
    report::Control& txt寄件日期;
    report::Control& txt詳細地址;
    report::Control& txt電話號碼;
    report::Control& txt序號;
    report::Control& txt收件人;
    report::Control& txt筆數;
    qint16 頁數 = 0, 序號 = 0, 筆數 = 0;
};

// rpt大信封_ / rpt橫式信封_ / rpt直式信封_ 客戶 / 廠商: one envelope a page, no page after
// the last.
class MailEnvelope : public report::Layout {
public:
    MailEnvelope(MailPrint kind, const PartyNames& n, report::Table rows);

protected:
    void ActiveReport_ReportStart() override;
    void GroupHeader1_Format() override;

private:
    MailPrint kind_;
    report::Control& txt收件人;
};

// company: the card the print read, the list's sender (the envelopes print none).
std::unique_ptr<report::Layout> MakeBulkMailLayout(MailPrint kind, const PartyNames& n, report::Table rows,
                                                   const CompanyCard& company);

class BulkMailWindow : public QDialog {
public:
    explicit BulkMailWindow(const PartyNames& n, QWidget* parent = nullptr);
    ~BulkMailWindow() override;

    DetailGrid& rows() { return *grid_; }
    bool firstActivationDone() const { return !firstActivation_; }

    // 確認: the grid from the billing month and code range.
    void LoadBilled();
    // A print button: the marked rows into 大宗郵件, read back and shown (or handed to
    // showLayout when set).
    void PrintBulkMail(MailPrint kind);
    // Enter in a code box: the party by code or short name, else the lookup window.
    void ChooseBound(int index);
    // F9 in the code column and 輔助(F9).
    void LookupRow();

    // Instead of the modal preview (tests).
    std::function<void(report::Layout&)> showLayout;

    QLineEdit* txt請款年月 = nullptr;
    QLineEdit* txt代號[2] = {nullptr, nullptr};
    QLabel* lbl簡稱[2] = {nullptr, nullptr};
    QPushButton* cmd確認 = nullptr;
    grid::SheetGrid* fml明細 = nullptr;
    QPushButton* cmd刪除 = nullptr;
    QPushButton* cmd輔助 = nullptr;
    QPushButton* scmd郵件明細 = nullptr;
    QPushButton* scmd大信封 = nullptr;
    QPushButton* scmd橫式信封 = nullptr;
    QPushButton* scmd直式信封 = nullptr;
    QPushButton* ssc回前畫面 = nullptr;

protected:
    bool event(QEvent* e) override;

private:
    int LoadMasterList();
    // The row chosen in the lookup window on the key; every element empty when none was.
    orvane::LookupRow openLookup(const QString& key);
    QString lookupCell(int row, const QString& text);
    bool fillRow(int row, const orvane::LookupRow& party);
    void toggleMark(int row, int col);
    void refreshLookupButton();
    void growGrid();

    PartyNames names_;
    bool vendor_;
    std::unique_ptr<DetailGrid> grid_;
    ui::KeyPreview* keys_ = nullptr;
    FieldRows master_;
    bool firstActivation_ = true;
};

} // namespace orvane
