#pragma once
// frmPurchdesk: the purchase order window. A record form over 採購資料 with its lines in
// 採購明細 (the grid fml明細): the header boxes, the vendor and buyer entries, the display
// with its two refusal flags, the save and delete of purchases.h, the eight-condition
// query and the purchase order print.
#include "purchaselines.h"
#include "purchases.h"

#include "shared/core/records/numbering.h"
#include "shared/recordform/recordform.h"

#include <memory>

class QComboBox;
class QLabel;
class QPushButton;
class QToolButton;

namespace purchdesk {

class frmPurchdesk : public orvane::RecordForm {
public:
    explicit frmPurchdesk(QWidget* parent = nullptr);
    ~frmPurchdesk() override;

    static orvane::RecordFormSpec description();

    // Window state of the Part's table.
    int LineCount() const { return lines_->LineCount; }
    int OldLineCount = 0;
    orvane::GridLines OldLines;
    QString OldKind;
    QString OldReceived;
    QString SourceProcess;
    bool OutsourcingLocked = false;
    bool PaymentLocked = false;
    double TaxRate = 0;   // 發票稅率 of the order's vendor, percent (5 = 5 %)

    purchdesk::PurchaseLines& lines() const { return *lines_; }
    grid::SheetGrid* fml明細 = nullptr;
    QComboBox* cbo入庫 = nullptr;
    QComboBox* cbo種類 = nullptr;
    QLabel* lbl廠商簡稱 = nullptr;
    QLabel* lbl合計 = nullptr;
    QLabel* lbl稅額 = nullptr;
    QLabel* lbl總計 = nullptr;
    QPushButton* cmd刪除 = nullptr;
    QPushButton* cmd輔助 = nullptr;
    QToolButton* scmd廠商代號 = nullptr;
    QToolButton* scmd員工代號 = nullptr;
    QComboBox* cbo入庫查詢 = nullptr;

    // ComputeTotals: 合計 of rows 1 to LineCount, 稅額 by TaxRate, 總計.
    void ComputeTotals();

protected:
    void setAddDefaults() override;
    void prepareDisplay() override;
    bool showRow(const db::Connection& conn, const db::Row& row) override;
    void guardChange(db::Connection& conn, const orvane::GuardCheck& g) override;
    void prepareSave() override;
    bool checkRecord() override;
    QString drawNumber(db::Connection& conn) override;
    void writeRecord(db::Connection& conn, const orvane::SaveRequest& s) override;
    // The lines the save writes anew, beside the header's fields.
    orvane::StoredImage::Queries imageParts(const orvane::KeySql& key) override
    {
        return {orvane::linesImage(QStringLiteral("採購明細"), QStringLiteral("採購單號"), key)};
    }
    void recordSaved(const orvane::SaveRequest& s) override;
    void deleteDependents(db::Connection& conn, const QString& key) override;
    void afterFirstMode() override;
    void noRecord() override;
    void BuildQuerySql() override;
    void PrintRecords() override;
    bool handleKey(ui::KeyDown& k) override;

private:
    void fillLists();
    void resetDocumentState();
    purchdesk::PurchaseOrder orderOnScreen() const;

    std::unique_ptr<purchdesk::PurchaseLines> lines_;
};

} // namespace purchdesk
