#pragma once
// The accounts, payroll and staff share of the report centre: open receivables and
// payables per billing month (the ageing window), vendor payables and monthly payments,
// payroll status and salary transfers, the appraisal sheet and the defect-record lists,
// birthdays and annual leave, with the selections their windows count and their layouts
// print.
#include "mainpanel/reports/listlayout.h"
#include "mainpanel/reports/reportwindow.h"
#include "shared/core/values/numbers.h"
#include "shared/reports/reportparts.h"

#include <QHash>
#include <memory>
#include <optional>

namespace mainpanel::reports {

using orvane::Money;


// ---------------------------------------------------------------- ageing

// What the ageing window asks: the report, the status and the ranges (bounds included; an
// open upper bound sets no limit).
struct AgeingRequest {
    bool payables = false;      // 付款明細表, else 收款明細表
    bool openOnly = true;       // 未收款 / 未付款: only rows with an open amount
    bool bySalesperson = false; // a salesperson box holds a code: the salesperson layout
    QString monthFrom, monthTo; // 請款年月
    QString partyFrom, partyTo; // the chosen report's customer or vendor codes
    QString salesFrom, salesTo; // 業務代號, by salesperson only
};
// The options with the ranges of the window's request: its dates are the billing months,
// its codes the customers or vendors, its numbers the salespeople.
AgeingRequest WithRanges(AgeingRequest options, const orvane::PrintRequest& ranges);

// The purchases that may be billed in the months [from, to] (the windows' YYYMM bounds), as
// a condition on the purchase table's indexed columns under alias: a billing month is
// derived from the date and the vendor's closing day, which no index serves, so a payables
// selection narrows its purchases by this superset and keeps its exact month condition.
// A purchase billed in [from, to] has a seven-digit date from the first day of the month
// before from up to the end of to (a six-digit one of a year below 100 likewise, without
// its leading zero), or a number beginning with a month of the range. An upper bound that
// is not five digits, empty or open ("99999", "9999999", a run of "z") stands for the last
// month there can be; with no lower bound (or one that is not five digits) nothing is
// narrowed, as six-digit dates sort among all others.
// condition is empty when nothing is narrowed.
struct PurchaseMonthBounds {
    QString condition;
    db::Params params;
};
PurchaseMonthBounds PurchasesBilledBetween(const QString& alias, const QString& from, const QString& to);

// The selections' sources of the payables per vendor and billing month: the columns of the
// views 付款明細表, 付款明細表_A and 每月付款 (which other programs read whole), grouped over
// only the purchases of PurchasesBilledBetween(from, to); their parameters go first in a
// selection's params. Each is a derived table under its view's name.
QString PayablesSource(const PurchaseMonthBounds& bounds);
QString PaymentAllowancesSource(const PurchaseMonthBounds& bounds);
QString MonthlyPaymentsSource(const PurchaseMonthBounds& bounds);

// The one read of 付款明細表_A of the payables list: the allowances per vendor and month of
// the request's vendor and billing-month ranges.
Selection PaymentAllowancesSelection(const AgeingRequest& request);

// Rows of 收款明細表 (customer, month and, by salesperson, salesperson range) or of
// 付款明細表 (vendor and month range), in the order the layout prints them.
Selection AgeingSelection(const AgeingRequest& request);

// The names one of the two twin lists prints under.
struct OpenAmountsSide {
    const char* code;    // 客戶代號 / 廠商代號
    const char* name;    // 客戶簡稱 / 廠商簡稱
    const char* billed;  // 應收金額 / 應付金額
    const char* settled; // 已收金額 / 已付金額
    const char* open;    // 未收金額 / 未付金額
    const char* title;
    int titleX, titleW;
    int monthW, tildeX, toX; // the month range's fields
    int footerHeight;
};

// The receivables and payables lists: a line per customer (vendor) and billing month with
// code, name and phone on the first line of each run of one code, received or paid =
// settled − allowance, open = billed − settled, the allowance blank at 0, and totals.
class OpenAmountsLayout : public ReportListLayout {
public:
    OpenAmountsLayout(const QString& name, const AgeingRequest& request, const OpenAmountsSide& side);

    Money TotalSettled = 0, TotalOpen = 0, TotalAllowance = 0;

protected:
    void ActiveReport_ReportStart() override;
    void GroupHeader1_Format() override;
    void Detail_Format() override;
    void GroupFooter1_Format() override;
    // The allowance of the current line.
    virtual Money allowance() const = 0;

private:
    const OpenAmountsSide& side_;
    bool bySalesperson_;

protected:
    AgeingRequest request_;

private:
    orvane::KeyPageCounter pages_;
    std::optional<QString> runKey_;
    int runLines_ = 0;
    QString salesperson_;
    bool started_ = false;
};

// 收款明細表, or 收款明細表_依業務 when the request goes by salesperson: one group per
// salesperson code, each on new pages numbered from 1 with totals of its own.
class rpt收款明細表 : public OpenAmountsLayout {
public:
    explicit rpt收款明細表(const AgeingRequest& request = {});

protected:
    Money allowance() const override;
};

// 付款明細表, the allowance of each line from 付款明細表_A of its vendor and month, read
// once per run; a failed read is shown titled "取得印刷廠錯誤" and the lines print
// allowance 0.
class rpt付款明細表 : public OpenAmountsLayout {
public:
    explicit rpt付款明細表(const AgeingRequest& request = {});

    // The allowances by vendor code and billing month, as read.
    QHash<QString, Money> Allowances;

protected:
    void ActiveReport_Initialize() override;
    Money allowance() const override;
};

class frm帳齡分析 : public ReportWindow {
public:
    explicit frm帳齡分析(QWidget* parent = nullptr);

    AgeingRequest request() const;

protected:
    Selection selection() const override { return AgeingSelection(request()); }
    std::unique_ptr<report::Layout> makeLayout(int) override;
    void setRequest() override;

private:
    void chooseReport(int index);
};

// ---------------------------------------------------------------- vendor payables, monthly payments

// Lines of 廠商應付明細 of the purchase-date and vendor range, by vendor, purchase, line.
Selection VendorPayablesSelection(const orvane::PrintRequest& request);

// Each vendor's lines on pages numbered from 1, closed by the subtotal, its tax at the
// vendor's rate to two decimals (printed whole) and the whole total.
class rpt廠商應付明細 : public ReportListLayout {
public:
    explicit rpt廠商應付明細(const orvane::PrintRequest& request);

protected:
    void ActiveReport_ReportStart() override;
    void GroupHeader1_Format() override;
    void Detail_Format() override;
    void GroupFooter1_Format() override;

private:
    orvane::KeyPageCounter pages_;
    Money subtotal_ = 0;
    double rate_ = 0;
};

class frm廠商應付明細 : public ReportWindow {
public:
    explicit frm廠商應付明細(QWidget* parent = nullptr);

protected:
    Selection selection() const override { return VendorPayablesSelection(printRequest()); }
    std::unique_ptr<report::Layout> makeLayout(int) override;
};

// Rows of 每月付款 of the billing-month and vendor range, by month and vendor.
Selection MonthlyPaymentsSelection(const orvane::PrintRequest& request);

// One block per billing month on pages numbered from 1, with the month's sums.
class rpt每月付款總表 : public ReportListLayout {
public:
    explicit rpt每月付款總表(const orvane::PrintRequest& request);

protected:
    void ActiveReport_ReportStart() override;
    void GroupHeader1_Format() override;

private:
    orvane::KeyPageCounter pages_;
};

class frm每月付款總表 : public ReportWindow {
public:
    explicit frm每月付款總表(QWidget* parent = nullptr);

protected:
    Selection selection() const override { return MonthlyPaymentsSelection(printRequest()); }
    std::unique_ptr<report::Layout> makeLayout(int) override;
};

// ---------------------------------------------------------------- payroll status, salary transfers

// The captions of the two custom pay additions and deductions.
struct PayItemCaptions {
    QString addition1, addition2, deduction1, deduction2;
};

// The four custom pay item captions from 自訂加項 and 自訂減項 (empty without a row); a
// failed read is shown titled "取得加減項名稱錯誤" and leaves the captions not read empty.
PayItemCaptions LoadPayItemCaptions();

// Pay records of 員工薪資表 of the pay-month and employee range: monthly one row per
// record by month and code, yearly one row per employee with the thirty amounts summed.
Selection PayrollSelection(const orvane::PrintRequest& request, bool yearly);

// The payroll status, monthly (rpt薪資狀況表) or yearly (rpt薪資狀況表_年報): every pay
// item of an entry in two lines (additions above, deductions below) and the totals of each
// column once at the end; a custom item without a caption prints blank.
class rpt薪資狀況表 : public ReportListLayout {
public:
    rpt薪資狀況表(const orvane::PrintRequest& request, const PayItemCaptions& captions, bool yearly = false);

protected:
    void GroupHeader1_Format() override;
    void Detail_Format() override;
    void GroupFooter1_Format() override;

private:
    void blankUncaptioned(report::Section& s, const QString& suffix);

    PayItemCaptions captions_;
};

class frm薪資狀況表 : public ReportWindow {
public:
    explicit frm薪資狀況表(QWidget* parent = nullptr);

    // Read at the first activation and kept while the window is open.
    const PayItemCaptions& captions() const { return captions_; }

protected:
    Selection selection() const override { return PayrollSelection(printRequest(), chosen(QStringLiteral("sopt報表種類")) == 1); }
    std::unique_ptr<report::Layout> makeLayout(int choice) override;
    void firstActivationStep() override { captions_ = LoadPayItemCaptions(); }

private:
    PayItemCaptions captions_;
};

// What the salary transfer list asks: the pay month and the transfer date it prints.
struct SalaryTransferRequest {
    QString payMonth;
    QString transferDate;
};

// The pay records of the pay month whose employee exists, by employee code.
Selection SalaryTransferSelection(const SalaryTransferRequest& request);

class rpt薪資轉帳明細 : public ReportListLayout {
public:
    explicit rpt薪資轉帳明細(const SalaryTransferRequest& request);

protected:
    void GroupHeader1_Format() override;

private:
    SalaryTransferRequest request_;
};

class frm薪資轉帳明細 : public ReportWindow {
public:
    explicit frm薪資轉帳明細(QWidget* parent = nullptr);

    // The pay month as typed and the transfer date of the last run.
    SalaryTransferRequest request() const;

protected:
    Selection selection() const override { return SalaryTransferSelection(request()); }
    std::unique_ptr<report::Layout> makeLayout(int) override;
};

// ---------------------------------------------------------------- appraisal, defect records

// Fills 錯誤記錄總表_暫存 on the run's connection, inside its transaction: per employee of
// the code range who operated defect records of the date range, the sums of 損失金額 and
// 個人負擔 (records of no employee count nowhere).
void FillAppraisalTable(db::Connection& conn, const orvane::PrintRequest& request);
// The work table's rows through 錯誤記錄總表查詢, by employee code.
Selection AppraisalSelection();

class rpt考績審核表 : public ReportListLayout {
public:
    // request: the date range its heading shows.
    explicit rpt考績審核表(const orvane::PrintRequest& request);

protected:
    void Detail_Format() override;
};

// The work table is filled and read in the run's transaction, which is then rolled back:
// another workstation's run never sees these rows, nor the table this one's.
class frm考績審核表 : public ReportWindow {
public:
    explicit frm考績審核表(QWidget* parent = nullptr);

protected:
    Selection selection() const override { return AppraisalSelection(); }
    std::unique_ptr<report::Layout> makeLayout(int) override;
    void prepareRun(db::Connection& conn) override { FillAppraisalTable(conn, printRequest()); }
};

// The records of 錯誤記錄單 of the date and operator range, by operator, date and number,
// or by number.
Selection DefectsSelection(const orvane::PrintRequest& request, bool byOperator);

// The defect-record list by number (rpt錯誤記錄明細_依單號), or by operator
// (rpt錯誤記錄明細): each operator on new pages numbered from 1 per operator code, with the
// operator's count and sums.
class rpt錯誤記錄明細 : public ReportListLayout {
public:
    rpt錯誤記錄明細(const orvane::PrintRequest& request, bool byOperator = true);

protected:
    void ActiveReport_ReportStart() override;
    void GroupHeader1_Format() override;
    void Detail_Format() override;
    void GroupFooter1_Format() override;

private:
    bool byOperator_;
    orvane::KeyPageCounter pages_;
    Money loss_ = 0, share_ = 0;
};

class frm錯誤記錄明細 : public ReportWindow {
public:
    explicit frm錯誤記錄明細(QWidget* parent = nullptr);

protected:
    Selection selection() const override { return DefectsSelection(printRequest(), chosen(QStringLiteral("sopt選擇報表")) == 1); }
    std::unique_ptr<report::Layout> makeLayout(int choice) override;
};

// ---------------------------------------------------------------- birthdays, annual leave

// Employees still employed whose birthday (the last four characters of 出生日期) lies in
// the month-day range of the request's dateFrom and dateTo, in calendar order, older first.
Selection BirthdaySelection(const orvane::PrintRequest& request);

// The staff lists' frame: company, framed title, print date, page number, the count.
class StaffListLayout : public ReportListLayout {
protected:
    StaffListLayout(const QString& name, Selection s, const QString& title, const QRect& titleBox,
                    const orvane::PrintRequest& request = {});
};

class rpt壽星明細表 : public StaffListLayout {
public:
    explicit rpt壽星明細表(const orvane::PrintRequest& request);
};

class frm壽星明細表 : public ReportWindow {
public:
    explicit frm壽星明細表(QWidget* parent = nullptr);

protected:
    Selection selection() const override { return BirthdaySelection(printRequest()); }
    std::unique_ptr<report::Layout> makeLayout(int) override;
};

// The annual leave request: a fragment of the code or name, matched literally, and the
// status (0 已休: some taken, 1 未休: some left, 2 全部).
struct LeaveRequest {
    QString text;
    int status = 1;
};

// Employees still employed with an entitlement whose code or name contains the text, with
// 未休天數 = entitled − taken (values of the texts), by code.
Selection LeaveSelection(const LeaveRequest& request);

class rpt特休明細表 : public StaffListLayout {
public:
    explicit rpt特休明細表(const LeaveRequest& request = {});

protected:
    void ActiveReport_ReportStart() override;
    void Detail_Format() override;
    void GroupFooter1_Format() override;

private:
    double entitled_ = 0, taken_ = 0, left_ = 0;
};

class frm特休明細表 : public ReportWindow {
public:
    explicit frm特休明細表(QWidget* parent = nullptr);

    LeaveRequest request() const;
    QPushButton* scmd員工 = nullptr;

protected:
    Selection selection() const override { return LeaveSelection(request()); }
    std::unique_ptr<report::Layout> makeLayout(int) override;
};

// A box drawn behind a title box, down and right of it: the title's shadow.
void AddTitleShadow(report::Section& s, const QRect& title);

} // namespace mainpanel::reports
