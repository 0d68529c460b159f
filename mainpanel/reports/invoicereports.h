#pragma once
// The uniform-invoice share of the report centre: the register of a two-month invoice
// period (every number of every roll of the period, 25 lines a sheet, the page and roll
// summary under every 25th line) with the work tables it is rebuilt into, and the invoice
// lists by customer and by number.
#include "mainpanel/reports/listlayout.h"
#include "mainpanel/reports/reportwindow.h"

#include "platform/db/db.h"
#include "platform/report/layout.h"
#include "shared/core/records/finders.h"

#include <QString>
#include <memory>
#include <optional>
#include <vector>

namespace mainpanel::reports {

// ---------------------------------------------------------------- register data

// The counts and sums of one roll (or of one sheet), named after the register's fields.
struct RollTotal {
    double 應稅 = 0, 零稅率 = 0, 免稅 = 0, 作廢 = 0, 空白 = 0;
    double 發票總金額 = 0, 銷售額 = 0, 稅額 = 0, 零稅率銷售額 = 0, 免稅銷售額 = 0;
};


// The next number of a roll: its letters and the serial + 1 in eight digits, or in full
// past 99999999 ("AB99999999" → "AB100000000").
QString NextRollNumber(const QString& number);

// Rebuilds the register of the period as typed (a six-digit text gains its leading zero)
// inside the caller's transaction: 發票明細表 gets the period's header row, Invoprint報表
// one row per number of every roll of the period (PeriodRolls) in roll, then number order,
// numbered by 序, and rolls the figures of each roll, one entry per roll by roll index (a
// rebuild that finds no roll leaves rolls as they were; a failed one may leave partial
// counts). DataStatus: Done rebuilt, NothingToDo the period has no roll, Failed a statement
// failed: the error is left in failure, and the transaction is of no further use (the caller
// rolls it back, then says so under "查詢錯誤").
int BuildRegisterTables(db::Connection& conn, const QString& period, std::vector<RollTotal>& rolls,
                        std::optional<db::Error>* failure = nullptr);

// Every row the last rebuild wrote, in its order, with the nine columns the layout reads:
// 發票號碼, 發票月份, 統一編號, 作廢, 課稅別, 稅額, 合計, 總計, 建檔日期.
Selection RegisterSelection();

// ---------------------------------------------------------------- register layout

// The register form of one period on A4 portrait: the form's header on every page, a line
// per handed row, and under every 25th line the block of the page's and the roll's figures
// with the sheet number within the roll.
class rpt統一發票明細 : public report::Layout, public orvane::CompanyHeaded {
public:
    // The period printed, for the header's year and months, and the figures of its rolls.
    rpt統一發票明細(const QString& period, std::vector<RollTotal> rolls);

    // The header names the company the register is filed for (setCompany: 統一編號, 公司名稱,
    // 稅籍編號 of the card's row; empty texts without a row).
    void 取得欲列印陣列資料(const report::Table& rows);

    // State of a run; ActiveReport_ReportStart resets it.
    int RowsDone = 0;
    RollTotal PageTotals;
    int RollRow = 0;
    int RollPage = 1;
    int RollIndex = 0;

protected:
    void ActiveReport_ReportStart() override;
    void PageHeader_Format() override;
    void Detail_Format() override;
    void PageFooter_Format() override;

private:
    QString period_;
    std::vector<RollTotal> rolls_;
    bool handed_ = false;
};

// ---------------------------------------------------------------- register window

class frm統一發票明細 : public ReportWindow {
public:
    explicit frm統一發票明細(QWidget* parent = nullptr);

    // The DataStatus of the last rebuild (-1 before the first).
    int lastBuild() const { return lastBuild_; }

protected:
    Selection selection() const override { return RegisterSelection(); }
    std::unique_ptr<report::Layout> makeLayout(int) override;
    void prepareRun(db::Connection& conn) override;
    void handRows(report::Layout& layout, db::Connection& conn) override;

private:
    QString period() const;
    int lastBuild_ = -1;
    std::vector<RollTotal> rolls_; // of the last rebuild that found rolls
};

// ---------------------------------------------------------------- invoice lists

enum class InvoiceListOrder {
    ByCustomer, // valid invoices of the customer range, by customer and number
    ByNumber,   // every invoice of the number range, void ones too, by period and number
};

// The invoices of the entry-date range (dateFrom, dateTo, compared as typed) whose
// customer is in 客戶資料, and of the customer or number range (codeFrom, codeTo).
Selection InvoiceListSelection(const orvane::PrintRequest& request, InvoiceListOrder order);

// Both lists: one layout whose title and first four columns follow the order.
class InvoiceListReport : public ReportListLayout {
public:
    InvoiceListReport(const orvane::PrintRequest& request, const QString& name, const QString& title, InvoiceListOrder order);
};

class rpt依客戶排發票明細 : public InvoiceListReport {
public:
    explicit rpt依客戶排發票明細(const orvane::PrintRequest& request);
};

class rpt依單號排發票明細 : public InvoiceListReport {
public:
    explicit rpt依單號排發票明細(const orvane::PrintRequest& request);
};

class frm依客戶排發票明細 : public ReportWindow {
public:
    explicit frm依客戶排發票明細(QWidget* parent = nullptr);

protected:
    Selection selection() const override { return InvoiceListSelection(printRequest(), InvoiceListOrder::ByCustomer); }
    std::unique_ptr<report::Layout> makeLayout(int) override;
};

class frm依單號排發票明細 : public ReportWindow {
public:
    explicit frm依單號排發票明細(QWidget* parent = nullptr);

protected:
    Selection selection() const override { return InvoiceListSelection(printRequest(), InvoiceListOrder::ByNumber); }
    std::unique_ptr<report::Layout> makeLayout(int) override;
};

} // namespace mainpanel::reports
