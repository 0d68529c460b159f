#pragma once
// The lines grid of an invoice (fml明細): four rows of 品名代號, 發票品名, 數量, 單價, 金額.
// The code column finds an item by code or name in 品名資料; F9 in the name column offers
// the phrases "4-發票品名"; 金額 follows 數量 × 單價; LineCount counts the rows in use; a
// grid of a printed invoice takes no key. linesChanged runs after every program write
// that changes the amounts (an edit, an item fill, a row delete, the billing fill).
#include "shared/detailgrid/documentlines.h"
#include "shared/core/records/lookuprow.h"

#include <QString>
#include <QStringList>
#include <functional>

namespace invoprint {

class InvoiceLines : public orvane::DocumentLines {
public:
    enum Column { 品名代號 = 1, 發票品名, 數量, 單價, 金額 };
    static constexpr int kRows = 4;

    InvoiceLines(grid::SheetGrid* grid, QPushButton* deleteButton, QPushButton* lookupButton, QWidget* dialogParent);

    // Whether the invoice on screen may be changed (false for a printed one).
    std::function<bool()> editable;

    // The sum of 金額 of rows 1 to LineCount, whole units as money.
    qint64 SumLineAmounts() const;
    // True unless a counted line has an empty 發票品名, 數量 or 單價 (trimmed).
    bool CheckLinesComplete() const;
    // The rows of 每月請款 for customer and month as lines "", "", "1", 合計, 合計. False
    // when there was none ("查無任何資料!" shown by the caller). Throws db::Error.
    bool FillLinesFromMonthlyBilling(const QString& customer, const QString& month);
    // The buttons follow the active cell and Editable.
    void refreshButtons() override;

    // A printed invoice takes no typing; a key already dropped is left alone.
    void fml明細_KeyPress(ui::KeyChar& k) override;
    // The amounts follow the current cell as well.
    void fml明細_SelChange() override;

protected:
    bool mayEdit() const override;
    bool takeEntry(int row, int col, QString text) override;
    void help(int row, int col) override;
    void emptyOnDelete(int row, int col) override;
    void filterKey(int col, ui::KeyChar& k) override;
    QString lineAmount(const QString& quantity, const QString& price) const override;
};

// The first item whose 品名代號 or 發票品名 equals the text: 0 the code, 1 the name
// (trimmed), 2 the value of 單價; all empty when none. A failure is shown titled
// "依品名代號取得品名資料錯誤" and finds nothing.
orvane::LookupRow FindItemName(const QString& text);

} // namespace invoprint
