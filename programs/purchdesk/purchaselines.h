#pragma once
// The lines grid of a purchase order (fml明細): twelve columns, the first six stored; the
// code column finds supplies or plate materials by the order's kind, typed or chosen with
// F9; 小計 follows 數量 × 單價; the rows in use are LineCount; the totals are recomputed
// after every edit, look-up and row delete.
#include "shared/widgets/gridhelpers.h"

#include "platform/grid/sheetgrid.h"

#include <QString>
#include <functional>

class QPushButton;
class QWidget;


namespace purchdesk {

class PurchaseLines {
public:
    // Columns, from 1.
    enum Column { 代號 = 1, 名稱規格, 數量, 單位, 單價, 小計, 序, 單號, 原數量, 出貨數量, 原出貨數量, 原筆數 };

    PurchaseLines(grid::SheetGrid* grid, QPushButton* deleteButton, QPushButton* lookupButton, QWidget* dialogParent);

    // The order's kind as cbo種類 shows it (read when a code is entered).
    std::function<QString()> kind;
    // After every change of the lines: recompute and show the totals.
    std::function<void()> linesChanged;

    int LineCount = 0;

    grid::SheetGrid* grid() const { return grid_; }
    // Empties the grid, LineCount 0 (a kind change, add mode).
    void clear();
    // Fills rows from the stored lines (採購明細 in its column order).
    void load(const orvane::FieldRows& fieldRows, int count);
    // The 小計 texts of rows 1 to LineCount.
    std::vector<QString> amounts() const;
    // Rows 1 to LineCount, cells as texts (column 0 the code, 2 the quantity …).
    orvane::GridLines lines() const;

    // The handlers (also for tests and the buttons).
    void fml明細_EndEdit(grid::EditEvent& e);
    void fml明細_KeyDown(ui::KeyDown& k);
    void fml明細_KeyPress(ui::KeyChar& k);
    void fml明細_StartEdit(grid::EditEvent& e);
    void fml明細_SelChange();
    void cmd刪除_Click();
    void cmd輔助_Click();

private:
    void lookUp();
    void afterFill();

    grid::SheetGrid* grid_;
    QPushButton* delete_;
    QPushButton* lookup_;
    QWidget* parent_;
};

} // namespace purchdesk
