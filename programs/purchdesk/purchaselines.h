#pragma once
// The lines grid of a purchase order (fml明細): twelve columns, the first six stored; the
// code column finds supplies or plate materials by the order's kind, typed or chosen with
// F9; 小計 follows 數量 × 單價; the rows in use are LineCount; the totals are recomputed
// after every edit, look-up and row delete.
#include "shared/detailgrid/documentlines.h"

#include <QString>
#include <functional>

namespace purchdesk {

class PurchaseLines : public orvane::DocumentLines {
public:
    // Columns, from 1.
    enum Column { 代號 = 1, 名稱規格, 數量, 單位, 單價, 小計, 序, 單號, 原數量, 出貨數量, 原出貨數量, 原筆數 };

    PurchaseLines(grid::SheetGrid* grid, QPushButton* deleteButton, QPushButton* lookupButton, QWidget* dialogParent);

    // The order's kind as cbo種類 shows it (read when a code is entered).
    std::function<QString()> kind;

protected:
    bool takeEntry(int row, int col, QString text) override;
    void help(int row, int col) override;
    void emptyOnDelete(int row, int col) override;
    void filterKey(int col, ui::KeyChar& k) override;
    QString lineAmount(const QString& quantity, const QString& price) const override;
};

} // namespace purchdesk
