#pragma once
// The lines grid of a quotation (fml明細): eight columns in the order of 報價明細, in-cell
// phrase lists for 項目 and 單位, the list-price lookup (F9, 輔助) for 內容, byte limits
// with their messages, the 內容 wrap onto the rows below, and 小計 from 數量 × 單價. The
// rows in use are QuoteLineCount; linesChanged runs after every change so the window's
// amounts follow.
#include "shared/widgets/gridhelpers.h"

#include "platform/grid/sheetgrid.h"

#include <QString>
#include <functional>
#include <vector>

class QPushButton;
class QWidget;

namespace quotedesk {

struct QuoteLine;

class QuoteLines {
public:
    enum Column { 項目 = 1, 內容, 數量, 單位, 單價, 小計, 報價單號, 序 };

    QuoteLines(grid::SheetGrid* grid, QPushButton* deleteButton, QPushButton* lookupButton, QWidget* dialogParent);

    // The customer code box's text, for the customer's own list prices.
    std::function<QString()> customerCode;
    std::function<void()> linesChanged;

    int QuoteLineCount = 0;
    // Every row of 片語資料 by 代號 (代號, 類別, 內容, 備註), loaded once.
    orvane::FieldRows PhraseRows;
    int DropDownListId = 0;

    grid::SheetGrid* grid() const { return grid_; }
    void clear();
    // The 小計 texts and the lines of rows 1 to QuoteLineCount.
    std::vector<QString> amounts() const;
    std::vector<QuoteLine> lines() const;

    // The handlers (the grid's events and the two buttons).
    void PrepareLineCell();
    void StartLineEdit(grid::EditEvent& e);
    void FilterLineKey(ui::KeyChar& k);
    void LookupListPrice(ui::KeyDown& k);
    void ValidateLineCell(grid::EditEvent& e);
    void TakeListChoice(grid::CellList& list);
    void scmd刪除_Click();
    void scmd輔助_Click();

private:
    void changed();
    bool withinLimit(QString& text, int limit);

    grid::SheetGrid* grid_;
    QPushButton* delete_;
    QPushButton* lookup_;
    QWidget* parent_;
};

// Every phrase row by 代號, fields first. Throws db::Error.
orvane::FieldRows LoadAllPhrases(db::Connection& conn);

} // namespace quotedesk
