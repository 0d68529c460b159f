#pragma once
// The billing share of the report centre: the customers' billing statements (one layout
// class over the four variants), their margin and remark settings, the monthly billing
// summary, the completed-but-unpriced jobs and the open and closed quotation lists.
#include "mainpanel/reports/listlayout.h"
#include "mainpanel/reports/reportwindow.h"
#include "platform/report/table.h"
#include "shared/reports/reportparts.h"
#include "shared/core/records/companycard.h"

#include <QDialog>
#include <QHash>
#include <memory>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace mainpanel::reports {

// ---------------------------------------------------------------- billing statements

// The priced lines of 請款明細 in the billing-month, job-number and customer ranges of the
// print request, by customer, month, job and line.
Selection StatementSelection(const orvane::PrintRequest& request);

// How the four statement layouts differ.
struct StatementVariant {
    QString name;          // "rpt請款明細表1"
    bool jobLine = false;  // a job heading line (GroupHeader3) above the job's priced lines
    bool orderNumber = false; // the customer's order number (客戶單號)
    bool zerosBlank = false;  // 數量, 單價, 小計 of value 0 print blank
    struct Heading {
        QString text;
        int x;
    };
    std::vector<Heading> headings; // left to right; each reaches to the next one
};
// Variants 1 to 4 (一般 with and without the order number, 特殊 with and without it).
const StatementVariant& StatementVariantOf(int number);

// The highest valid invoice number (作廢 "N") per customer and billing month of the print
// request, keyed StatementKey(customer, month); read on the run's connection.
using InvoiceNumbers = QHash<QString, QString>;
QString StatementKey(const QString& customer, const QString& month);
InvoiceNumbers ReadInvoiceNumbers(db::Connection& conn, const orvane::PrintRequest& request);

// The statements' margins as the run hands them on: "500" and "1000" without a stored row,
// else the leading numbers of the stored texts (an empty text gives "0").
struct StatementMargins {
    QString top = QStringLiteral("500");
    QString bottom = QStringLiteral("1000");
};

class rpt請款明細表 : public report::Layout, public orvane::CompanyHeaded {
public:
    explicit rpt請款明細表(const StatementVariant& variant);

    const StatementVariant& variant() const { return v_; }
    // The window's rows, which the layout prints and looks one row ahead in.
    void 取得欲列印陣列資料(const report::Table& rows);
    void setInvoiceNumbers(InvoiceNumbers numbers) { invoices_ = std::move(numbers); }
    // The margins (applied at the report's start) and the remark under each statement.
    void setMargins(StatementMargins margins) { margins_ = std::move(margins); }
    void setRemark(QString remark) { remark_ = std::move(remark); }

protected:
    void ActiveReport_Initialize() override;
    void ActiveReport_ReportStart() override;
    void GroupHeader2_Format() override;
    void GroupHeader3_Format() override;
    void Detail_Format() override;
    void GroupFooter2_Format() override;

private:
    void FillInvoiceNumber(const QString& customer, const QString& month);
    // The next row's cell of that column, trimmed; "*" after the last row.
    QString lookAhead(const QString& column) const;

    StatementVariant v_;
    InvoiceNumbers invoices_;
    StatementMargins margins_;
    QString remark_;
    QString jobKey_;
    int jobLine_ = 0;
    bool newStatement_ = false;
    double jobSubtotal_ = 0;
    orvane::KeyPageCounter pages_;
};

// What the window hands the layout at every print, on the run's connection: the rows of
// StatementSelection (read once: the layout prints and looks ahead in them), the invoice
// numbers, the remark and the margins, each read afresh.
void HandStatementRows(rpt請款明細表& layout, db::Connection& conn, const orvane::PrintRequest& request);

class frm請款明細表 : public ReportWindow {
public:
    explicit frm請款明細表(QWidget* parent = nullptr);

    // The layout number the option and the check box choose (1 to 4).
    int chosenLayout() const;

protected:
    Selection selection() const override { return StatementSelection(printRequest()); }
    std::unique_ptr<report::Layout> makeLayout(int choice) override;
    orvane::CompanyCard readCompany(db::Connection& conn) override;
    void handRows(report::Layout& layout, db::Connection& conn) override;
};

// ---------------------------------------------------------------- statement settings

StatementMargins ReadStatementMargins(db::Connection& conn);
// The stored remark as it stands (no row: empty).
QString ReadStatementRemark(db::Connection& conn);

class frm邊界設定 : public QDialog {
public:
    explicit frm邊界設定(QWidget* parent = nullptr);

    QLineEdit* txt上;
    QLineEdit* txt下;
    QPushButton* scmd確定;
    QPushButton* scmd取消;

    void 取得資料();
    // Replaces the stored row by the two boxes in one transaction; false after a failure
    // (shown, the old row kept).
    bool 儲存資料();
};

class frm請款備註預設 : public QDialog {
public:
    explicit frm請款備註預設(QWidget* parent = nullptr);

    QPlainTextEdit* txt備註;
    QPushButton* scmd確定;
    QPushButton* scmd取消;

    void LoadBillingRemark();
    bool SaveBillingRemark();

protected:
    void showEvent(QShowEvent* e) override;
};

// ---------------------------------------------------------------- monthly billing summary

// The rows of 每月請款 in the month and customer ranges, by month and customer.
Selection MonthlyBillingSelection(const orvane::PrintRequest& request);

class rpt每月請款總表 : public ReportListLayout {
public:
    explicit rpt每月請款總表(const orvane::PrintRequest& request);

protected:
    void ActiveReport_ReportStart() override;
    void GroupHeader1_Format() override;

private:
    orvane::KeyPageCounter pages_;
};

class frm每月請款總表 : public ReportWindow {
public:
    explicit frm每月請款總表(QWidget* parent = nullptr);

protected:
    Selection selection() const override { return MonthlyBillingSelection(printRequest()); }
    std::unique_ptr<report::Layout> makeLayout(int) override;
};

// ---------------------------------------------------------------- quotation deal lists

// How the open and the closed list differ.
struct DealState {
    QString state;     // 成交狀態 "N" or "Y"
    QString window;    // "frm未成交明細表"
    QString title;     // caption and layout title "未成交明細表"
    QString layout;    // "rpt未成交明細表"
    QString totalField; // the footer's total "Field2" / "Field1"
};
const DealState& OpenDeals();
const DealState& ClosedDeals();

// Quotations of the deal state in the quotation-date and customer ranges whose customer
// exists, by customer and quotation.
Selection DealSelection(const orvane::PrintRequest& request, const DealState& state);

class rpt成交明細表 : public ReportListLayout {
public:
    rpt成交明細表(const orvane::PrintRequest& request, const DealState& state);

protected:
    void GroupHeader1_Format() override;
};

class frm成交明細表 : public ReportWindow {
public:
    frm成交明細表(const DealState& state, QWidget* parent = nullptr);

protected:
    Selection selection() const override { return DealSelection(printRequest(), state_); }
    std::unique_ptr<report::Layout> makeLayout(int) override;

private:
    const DealState& state_;
};

class frm未成交明細表 : public frm成交明細表 {
public:
    explicit frm未成交明細表(QWidget* parent = nullptr) : frm成交明細表(OpenDeals(), parent) {}
};
class frm已成交明細表 : public frm成交明細表 {
public:
    explicit frm已成交明細表(QWidget* parent = nullptr) : frm成交明細表(ClosedDeals(), parent) {}
};

// ---------------------------------------------------------------- completed, not priced

// Jobs of 進度流程表 received in the date range and of the customer range that are finished
// (完工日期 not empty) and not priced (合計 0 or less), by job.
Selection UnpricedSelection(const orvane::PrintRequest& request);

class rpt已完工未批價明細 : public ReportListLayout {
public:
    explicit rpt已完工未批價明細(const orvane::PrintRequest& request);

protected:
    void Detail_Format() override;
};

class frm已完工未批價明細 : public ReportWindow {
public:
    explicit frm已完工未批價明細(QWidget* parent = nullptr);

protected:
    Selection selection() const override { return UnpricedSelection(printRequest()); }
    std::unique_ptr<report::Layout> makeLayout(int) override;
};

} // namespace mainpanel::reports
