#pragma once
// VoucherForm: the voucher window of Overheadcost and Sideincome. A record form over the
// kind's header table with the key 單號 (drawn by the first save, "YYYMMDD" and three
// digits), the date and the three hidden totals, and the line grid fml明細 on the shared
// detail-grid controller: 科目 and 經辦 looked up (F9, 輔助(F9)), 經辦 found by code or name,
// the totals with 5 % tax kept current. The query lists the lines by number, subject or
// handler in a date range; the print panel prints the detail list.
#include "voucherkind.h"

#include "platform/report/table.h"
#include "shared/recordform/recordform.h"

#include <memory>

class QFrame;
class QPushButton;

namespace grid {
class SheetGrid;
}

namespace orvane {
class DetailGrid;
}

namespace orvane::vouchers {

class VoucherForm : public RecordForm {
public:
    explicit VoucherForm(const VoucherKind& kind, QWidget* parent = nullptr);
    ~VoucherForm() override;

    static RecordFormSpec description(const VoucherKind& kind);
    const VoucherKind& kind() const { return kind_; }

    // The grid's rows in use: rows 1 to LineCount are the voucher's lines.
    int LineCount() const;
    DetailGrid& lines() { return *lines_; }
    // Totals from the grid's lines into the three boxes.
    void RecomputeTotals();

    grid::SheetGrid* fml明細 = nullptr;
    QFrame* SSFrame1 = nullptr;
    QPushButton* scmd輔助 = nullptr;
    QPushButton* scmd刪除 = nullptr;

protected:
    void setAddDefaults() override;
    void focusNewRecord() override;
    void prepareDisplay() override;
    bool showRow(const db::Connection& conn, const db::Row& row) override;
    void noRecord() override;
    void prepareSave() override;
    bool checkRecord() override;
    QString drawNumber(db::Connection& conn) override;
    void writeDetailLines(db::Batch& batch, const SaveRequest& s) override;
    // The lines the save writes anew, beside the header's fields.
    StoredImage::Queries imageParts(const KeySql& key) override
    {
        return {linesImage(kind_.tables.lines, QStringLiteral("單號"), key)};
    }
    void deleteDependents(db::Connection& conn, const QString& key) override;
    void BuildQuerySql() override;
    void printPanelOpening() override;
    int countPrintRows(db::Connection& conn) override;
    std::unique_ptr<report::Layout> makeRoster() override;
    bool handleKey(ui::KeyDown& k) override;

private:
    void clearLines();
    void setLinesEnabled(bool on);
    bool chooseSubject(int row);
    bool chooseHandler(int row);
    QString handlerEntered(int row, const QString& text);

    const VoucherKind& kind_;
    std::unique_ptr<DetailGrid> lines_;
    report::Table printRows_; // the rows counted for a print, then printed
};

} // namespace orvane::vouchers
