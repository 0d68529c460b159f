#pragma once
// The lines grid of an invoice (fml明細): four rows of 品名代號, 發票品名, 數量, 單價, 金額.
// The code column finds an item by code or name in 品名資料; F9 in the name column offers
// the phrases "4-發票品名"; 金額 follows 數量 × 單價; LineCount counts the rows in use; a
// grid of a printed invoice takes no key. linesChanged runs after every program write
// that changes the amounts (an edit, an item fill, a row delete, the billing fill).
#include "platform/grid/sheetgrid.h"
#include "shared/core/records/lookuprow.h"

#include <QString>
#include <QStringList>
#include <functional>

class QPushButton;
class QWidget;

namespace invoprint {

class InvoiceLines {
public:
    enum Column { 品名代號 = 1, 發票品名, 數量, 單價, 金額 };
    static constexpr int kRows = 4;

    InvoiceLines(grid::SheetGrid* grid, QPushButton* deleteButton, QPushButton* lookupButton, QWidget* dialogParent);

    // Whether the invoice on screen may be changed (false for a printed one).
    std::function<bool()> editable;
    std::function<void()> linesChanged;

    int LineCount = 0;

    grid::SheetGrid* grid() const { return grid_; }
    void clear();
    // The sum of 金額 of rows 1 to LineCount, whole units as money.
    qint64 SumLineAmounts() const;
    // Rows 1 to LineCount, five texts each.
    QList<QStringList> lines() const;
    // True unless a counted line has an empty 發票品名, 數量 or 單價 (trimmed).
    bool CheckLinesComplete() const;
    // The rows of 每月請款 for customer and month as lines "", "", "1", 合計, 合計. False
    // when there was none ("查無任何資料!" shown by the caller). Throws db::Error.
    bool FillLinesFromMonthlyBilling(const QString& customer, const QString& month);
    // The buttons follow the active cell and Editable.
    void refreshButtons();

    void fml明細_EndEdit(grid::EditEvent& e);
    void fml明細_KeyDown(ui::KeyDown& k);
    void fml明細_KeyPress(ui::KeyChar& k);
    void fml明細_StartEdit(grid::EditEvent& e);
    void cmd刪除_Click();
    void cmd輔助_Click();

private:
    void afterFill();
    void changed();

    grid::SheetGrid* grid_;
    QPushButton* delete_;
    QPushButton* lookup_;
    QWidget* parent_;
};

// The first item whose 品名代號 or 發票品名 equals the text: 0 the code, 1 the name
// (trimmed), 2 the value of 單價; all empty when none. A failure is shown titled
// "依品名代號取得品名資料錯誤" and finds nothing.
orvane::LookupRow FindItemName(const QString& text);

} // namespace invoprint
