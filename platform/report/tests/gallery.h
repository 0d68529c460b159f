#pragma once
// Sample layouts of the three kinds the suite prints, written the way the suite's layouts
// are: a roster over a query with a heading repeated on every page, a row-fed document with
// per-row band heights and a page break after every eighth row, and a roster grouped on a
// key with a page break per group and a page counter that starts again in every group.
#include "platform/report/layout.h"

#include <QString>

namespace gallery {

// The shared range globals a print panel sets before it creates a roster.
struct RangeGlobals {
    QString PrintCodeFrom; // "-8" one record, "-9" all, else the first key of the range
    QString PrintCodeTo;
    QString CompanyName;
};

// Bank roster over the table 銀行資料 of the given database connection.
class rpt銀行名冊資料表 : public report::Layout {
public:
    rpt銀行名冊資料表(QString connectionName, RangeGlobals globals, QString todaySlashed);

    report::Control& txt公司名稱;
    report::Control& txt印表日期;
    report::Control& txt頁次;

protected:
    void ActiveReport_Initialize() override;
    void ActiveReport_ReportStart() override;
    void GroupHeader1_Format() override;

private:
    QString connection_;
    RangeGlobals globals_;
    QString today_;
    int 頁次 = 0;
};

// Company globals and the amounts choice the delivery-note chooser sets.
struct NoteGlobals {
    QString CompanyName, CompanyAddress, CompanyPhone, CompanyFax;
    bool PrintWithAmounts = true;
    QString TodayRoc; // "YYYMMDD"
};

// Delivery note fed with rows as a two-dimensional array (column, row): columns 0 customer
// code, 1 full name, 2 note number, 4 address, 5 telephone, 6 category, 7 content, 8 quantity,
// 9 unit, 10 unit price, 11 amount, 13 note total, 17 receipt date, 18 print title.
class rpt送貨單_製版_xp : public report::Layout {
public:
    explicit rpt送貨單_製版_xp(NoteGlobals globals);
    void 取得欲列印陣列資料(const report::Table& rows);

    report::Control& fld公司名稱;
    report::Control& fld公司地址;
    report::Control& fld頁次;
    report::Control& fld送貨日期;
    report::Control& fld送貨單號;
    report::Control& fld客戶全銜;
    report::Control& fld收件日期;
    report::Control& fld印件名稱;
    report::Control& fld聯絡電話;
    report::Control& fld送貨地址;
    report::Control& fld類別;
    report::Control& fld內容規格;
    report::Control& fld數量;
    report::Control& fld單位;
    report::Control& fld單價;
    report::Control& fld金額;
    report::Control& fld合計;

protected:
    void ActiveReport_ReportStart() override;
    void Detail_Format() override;
    void Detail_BeforePrint() override;

private:
    QString cell(int column, int row) const;

    NoteGlobals globals_;
    report::Table NoteRows;
    double LastColumnIndex = 0;
    double LastRowIndex = 0;
    double CurrentRow = 0;
    bool NextRowCloses = false;
    double PageNumber = 1;
    QString CurrentNoteNumber;
    double NoteTotal = 0;
};

// Customer roster by sales person: rows ordered by 業務代號, 客戶代號 with the columns
// 客戶代號, 客戶全銜, 電話1, 傳真號碼, 統一編號, 聯絡人, 通訊地址, 業務代號, 業務人員.
class rpt客戶名冊資料表_業務 : public report::Layout {
public:
    rpt客戶名冊資料表_業務(report::Table rows, QString companyName, QString todaySlashed);

    report::Control& txt公司名稱;
    report::Control& txt印表日期;
    report::Control& txt頁次;
    report::Control& txt業務人員;

protected:
    void ActiveReport_Initialize() override;
    void ActiveReport_ReportStart() override;
    void GroupHeader1_Format() override;

private:
    QString company_;
    QString today_;
    QString 業務代號;
    int 頁次 = 0;
};

} // namespace gallery
