#pragma once
// frmQuotedesk: the quotation window. A record form over 報價資料 with its lines in 報價明細
// (the grid fml明細 on the tab 明細, the remark on the tab 備註): the header boxes and the
// customer entry, the amounts, numbering, save, copy and delete of quotations.h, the
// four-condition query, the second tool bar Toolbar2 and the print in four layouts.
#include "calculator.h"
#include "quotations.h"
#include "quotelines.h"

#include "shared/recordform/recordform.h"

#include <QHash>
#include <memory>

class QAction;
class QComboBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QToolBar;
class QToolButton;

namespace quotedesk {

class frmQuotedesk : public orvane::RecordForm {
public:
    explicit frmQuotedesk(QWidget* parent = nullptr);
    ~frmQuotedesk() override;

    static orvane::RecordFormSpec description();

    quotedesk::QuoteLines& lines() const { return *lines_; }
    int QuoteLineCount() const { return lines_->LineCount; }
    double TaxRate = 0;   // 發票稅率 of the quotation's customer, percent (5 = 5 %)

    grid::SheetGrid* fml明細 = nullptr;
    QTabWidget* tab明細 = nullptr;
    QComboBox* cbo成品規格 = nullptr;
    QComboBox* cbo單位 = nullptr;
    QComboBox* cbo稅率別 = nullptr;
    QLabel* lbl客戶簡稱 = nullptr;
    QToolButton* scmd客戶代號 = nullptr;
    QPushButton* scmd計算利潤 = nullptr;
    QPushButton* scmd輔助 = nullptr;
    QPushButton* scmd刪除 = nullptr;
    QPlainTextEdit* txt備註 = nullptr;
    QToolBar* Toolbar2 = nullptr;
    QAction* toolbar2Button(const QString& key) const { return toolbar2_.value(key); }

    // The operations of the window.
    void Toolbar2_ButtonClick(const QString& key);
    void MarkQuotationWon();
    void PrintQuotations(bool preview, const QString& number);
    void SumQuoteLines();
    void ComputeDealPrice();
    void UpdateDealTotal();
    void EnableDocumentControls();
    void DisableDocumentButtons();
    void EnableMasterDataButtons();
    QString LoadDefaultRemark();
    void CustomerByCode();
    void CustomerByButton();
    const quotedesk::Calculator& calculator() const { return calculator_; }

protected:
    void setAddDefaults() override;
    void prepareDisplay() override;
    bool showRow(const db::Connection& conn, const db::Row& row) override;
    void prepareSave() override;
    bool checkRecord() override;
    QString drawNumber(db::Connection& conn) override;
    void writeRecord(db::Connection& conn, const orvane::SaveRequest& s) override;
    // The lines the save writes anew, beside the header's fields.
    orvane::StoredImage::Queries imageParts(const orvane::KeySql& key) override
    {
        return {orvane::linesImage(QStringLiteral("報價明細"), QStringLiteral("報價單號"), key)};
    }
    void deleteDependents(db::Connection& conn, const QString& key) override;
    void beforeFirstMode() override;
    void afterFirstMode() override;
    void noRecord() override;
    void BuildQuerySql() override;
    void printPanelOpening() override;
    void PrintRecords() override;
    bool handleKey(ui::KeyDown& k) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void fillTaxKinds();
    void customerFill(const orvane::LookupRow& customer);
    void copyQuotation();
    quotedesk::Quotation quotationOnScreen() const;

    std::unique_ptr<quotedesk::QuoteLines> lines_;
    QHash<QString, QAction*> toolbar2_;
    quotedesk::Calculator calculator_;
};

} // namespace quotedesk
