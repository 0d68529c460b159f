#pragma once
// frmSupplybook: the supplies (物料資料) with their purchase price, running and safety
// stock, unit and size (phrase lists, or typed), and two description lines. The
// code is proposed from the highest one; every edit save carries the code and name into
// the receipts, issues and supplies purchase lines that hold the old code; an item in use
// is not deleted. The stock box writes 庫存 only when it was changed, so postings made on
// other workstations while the item was shown stay. The print panel prints the stock
// roster, optionally only items in stock or below their safety stock.
#include "programs/supplybook/supplystore.h"
#include "shared/stockdocs/stockroster.h"
#include "shared/recordform/recordform.h"
#include "shared/recordform/roster.h"

class QCheckBox;
class QComboBox;

namespace supplybook {

class frmSupplybook : public orvane::RecordForm {
public:
    explicit frmSupplybook(QWidget* parent = nullptr);

    static orvane::RecordFormSpec description();

    QComboBox* cbo單位 = nullptr;
    QComboBox* cbo成品規格 = nullptr;
    QCheckBox* schk安全存量 = nullptr;
    QCheckBox* schk不印 = nullptr;

protected:
    void setAddDefaults() override;
    void prepareDisplay() override;
    bool showRow(const db::Connection& conn, const db::Row& row) override;
    void prepareSave() override;
    void writeRecord(db::Connection& conn, const orvane::SaveRequest& s) override;
    void checkDelete(db::Connection& conn, const QString& key) override;
    void BuildQuerySql() override;
    void printPanelOpening() override;
    std::unique_ptr<report::Layout> makeRoster() override;

private:
    void fillLists();
    QString shownStock_; // 庫存 as the display showed it
};

// The supplies stock roster: the items of the code range in code order, by the two stock
// filters; the three numbers with thousands separators and their own decimals.
class rpt物料名冊資料表 : public orvane::RosterLayout {
public:
    explicit rpt物料名冊資料表(const orvane::PrintRequest& request, orvane::StockFilter filter = {});
    orvane::RowQuery rowQuery() const override;

    report::Control& txt代號1;
    report::Control& txt代號2;

protected:
    void GroupHeader1_Format() override;
    void Detail_Format() override;

private:
    orvane::StockFilter filter_;
};

} // namespace supplybook
