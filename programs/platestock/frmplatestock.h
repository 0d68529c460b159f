#pragma once
// frmPlatestock: the plate materials (版材資料) with their running stock. A material gets
// its code at its first save ("00001", …) and keeps it; its opening stock is typed once,
// and later only the documents that move material change it. Every edit save rewrites the
// copies of its size and remark in receipts, issues, job plate lines and plate
// purchase lines; a material in use is not deleted. The print panel prints the stock list,
// optionally only materials in stock or below their safety stock.
#include "shared/stockdocs/stockroster.h"
#include "shared/recordform/recordform.h"
#include "shared/recordform/roster.h"

class QCheckBox;

namespace platestock {

class frmPlatestock : public orvane::RecordForm {
public:
    explicit frmPlatestock(QWidget* parent = nullptr);

    static orvane::RecordFormSpec description();

    QCheckBox* schk安全存量 = nullptr;
    QCheckBox* schk不印 = nullptr;

protected:
    void lockKeyFields() override;
    bool checkRecord() override;
    QString drawNumber(db::Connection& conn) override;
    void writeRecord(db::Connection& conn, const orvane::SaveRequest& s) override;
    // What an edit writes: the stock shown is the postings', never written here.
    QStringList imageColumns() const override
    {
        return {QStringLiteral("版材規格"), QStringLiteral("備註"), QStringLiteral("安全存量")};
    }
    void checkDelete(db::Connection& conn, const QString& key) override;
    void printPanelOpening() override;
    std::unique_ptr<report::Layout> makeRoster() override;
};

// The edit save's refresh of a material's text wherever it is copied, as statements the
// caller runs in its transaction: receipts and issues (版材規格, 備註), job plate lines
// (版材, the remark's first 10 characters as 註), the lines of plate purchases and their
// print rows (物料名稱 = size, one full-width blank, remark); supplies lines
// bearing the same code are left alone.
db::Statements PlateCopyRefreshes(const QString& code, const QString& spec, const QString& remark);

// The plate stock list: the materials of the code range in code order, by the two stock
// filters its print panel hands it.
class rpt版材名冊資料表 : public orvane::RosterLayout {
public:
    explicit rpt版材名冊資料表(const orvane::PrintRequest& request, orvane::StockFilter filter = {});
    orvane::RowQuery rowQuery() const override;

    report::Control& txt代號1;
    report::Control& txt代號2;

protected:
    void GroupHeader1_Format() override;

private:
    orvane::StockFilter filter_;
};

} // namespace platestock
