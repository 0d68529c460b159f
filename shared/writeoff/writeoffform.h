#pragma once
// WriteOffForm: the write-off window of Collectdesk (receipts against job orders) and
// Paymentdesk (payments against purchases). A record form over the kind's header table
// with the daily number 銷帳單號 / 付款單號 drawn by the first save; the counterparty found
// by code or short name (Enter) or chosen among those with an open balance; the detail
// grid fml明細 of open items, filled by "確定" (LoadOpenItems) and spread by "整批銷帳"
// (BatchWriteOff), with the figures 合計, 未銷 and 總未 kept in step. The save and delete go
// through the store (writeoffstore.h), which posts the lines into the items. The query lists
// documents by number, counterparty or billing month; the print panel prints the list of
// documents by number or by date.
#include "writeoffkind.h"

#include "shared/recordform/recordform.h"

#include <memory>

class QFrame;
class QLabel;
class QPushButton;
class QToolButton;

namespace grid {
class SheetGrid;
struct EditEvent;
}

namespace orvane::writeoff {

class WriteOffForm : public RecordForm {
public:
    explicit WriteOffForm(const WriteOffKind& kind, QWidget* parent = nullptr);
    ~WriteOffForm() override;

    static RecordFormSpec description(const WriteOffKind& kind);
    const WriteOffKind& kind() const { return kind_; }

    // Rows 1 to LineCount of the grid are the document's lines.
    int LineCount() const { return lineCount_; }
    // The lines of the grid as the save reads them (columns 1-7).
    QList<WriteOffLine> gridLines() const;

    // The open items of the confirmed counterparty (and month) into the grid; nothing for a
    // counterparty that is not confirmed.
    void LoadOpenItems();
    // 合計 spread over the lines in grid order.
    void BatchWriteOff();
    // 合計 from the two amounts, 未銷 from it; and 未銷 / 總未 from the lines.
    void RecomputeWriteOffTotals();
    void RecomputeLineTotals();
    // The item's name and its counterparty's contact into the strip.
    void ShowLineInfo(const QString& item);
    // The same on a connection the caller holds open (a display).
    void ShowLineInfo(const db::Connection& conn, const QString& item);
    // Enter in the code box: the counterparty by code or short name, else the lookup on the
    // text; nothing chosen keeps the text and leaves the counterparty unconfirmed.
    void ConfirmCounterparty();
    // The lookup button: every counterparty with an open balance.
    void PickCounterparty();
    void PickBank();

    grid::SheetGrid* fml明細 = nullptr;
    QLineEdit* txtNumber = nullptr;
    QLineEdit* txtCode = nullptr;
    QLineEdit* txtBank = nullptr;
    QLabel* lblName = nullptr;
    QLabel* lbl合計 = nullptr;
    QLabel* lblRemainder = nullptr;
    QLabel* lblStillOpen = nullptr;
    QLabel* lblItem = nullptr;
    QLabel* lbl聯絡人 = nullptr;
    QLabel* lbl聯絡電話 = nullptr;
    QToolButton* scmdCode = nullptr;
    QToolButton* scmdBank = nullptr;
    QPushButton* scmd確定請款年月 = nullptr;
    QPushButton* scmd整批銷帳 = nullptr;
    QPushButton* scmd輔助 = nullptr;
    QPushButton* scmd刪除 = nullptr;

protected:
    void setAddDefaults() override;
    void focusNewRecord() override;
    void prepareDisplay() override;
    void displayFailed() override;
    StoredImage::Queries displayReads(const KeySql& key) override;
    bool showRow(const db::Connection& conn, const db::Row& row) override;
    void lockKeyFields() override;
    void noRecord() override;
    void prepareSave() override;
    bool checkRecord() override;
    QString drawNumber(db::Connection& conn) override;
    void writeRecord(db::Connection& conn, const SaveRequest& s) override;
    QString drawnWithCommit(db::Connection& conn, const SaveRequest& s) override;
    // The lines the save writes anew, beside the header's fields.
    StoredImage::Queries imageParts(const KeySql& key) override
    {
        return {linesImage(kind_.tables.lines, kind_.tables.key, key)};
    }
    void deleteDependents(db::Connection& conn, const QString& key) override;
    bool handleKey(ui::KeyDown& k) override;
    void BuildQuerySql() override;
    void SetQueryLabels(int index) override;
    void printPanelOpening() override;
    void reportChosen(int index) override;
    void PrintRecords() override;
    std::unique_ptr<report::Layout> makeRoster() override;

private:
    // The labels of a ReadItemInfo row (none: left empty).
    void showItemInfo(const db::Rows& rows);
    void clearLines(int lastRow);
    void setLines(const db::Rows& rows);
    void counterpartyChanged();
    void setCounterparty(const LookupRow& row);
    void fillPrintChoice(int report);
    void gridKeyPress(ui::KeyChar& k);
    void gridKeyDown(ui::KeyDown& k);
    void gridEndEdit(grid::EditEvent& e);
    double boxNumber(const char* name) const;
    // The header's columns as a save writes them (the number apart).
    HeaderValues headerValues() const;

    const WriteOffKind& kind_;
    int lineCount_ = 0;
    int heldLastRow_ = 1;    // the last row clearLines asked for while a record is shown
};

} // namespace orvane::writeoff
