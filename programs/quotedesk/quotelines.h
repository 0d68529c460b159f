#pragma once
// The lines grid of a quotation (fml明細): eight columns in the order of 報價明細, in-cell
// phrase lists for 項目 and 單位, the list-price lookup (F9, 輔助) for 內容, byte limits
// with their messages, the 內容 wrap onto the rows below, and 小計 from 數量 × 單價. The
// rows in use are LineCount (the window's QuoteLineCount); linesChanged runs after every
// change so the window's amounts follow. The quotation's own procedures take the grid's
// keys, typing, current cell and end of an edit.
#include "shared/detailgrid/documentlines.h"

#include <QString>
#include <functional>
#include <vector>

namespace quotedesk {

struct QuoteLine;

class QuoteLines : public orvane::DocumentLines {
public:
    enum Column { 項目 = 1, 內容, 數量, 單位, 單價, 小計, 報價單號, 序 };

    QuoteLines(grid::SheetGrid* grid, QPushButton* deleteButton, QPushButton* lookupButton, QWidget* dialogParent);

    // The customer code box's text, for the customer's own list prices.
    std::function<QString()> customerCode;

    // Every row of 片語資料 by 代號 (代號, 類別, 內容, 備註), loaded once.
    orvane::FieldRows PhraseRows;
    int DropDownListId = 0;

    // The in-cell list hidden before the grid is emptied.
    void clear() override;
    // Rows 1 to LineCount as quotation lines (the grid's rows as texts: DocumentLines::lines).
    std::vector<QuoteLine> lines() const;

    // The handlers (the grid's events).
    void PrepareLineCell();
    void FilterLineKey(ui::KeyChar& k);
    void LookupListPrice(ui::KeyDown& k);
    void ValidateLineCell(grid::EditEvent& e);
    void TakeListChoice(grid::CellList& list);

private:
    bool withinLimit(QString& text, int limit);
};

// Every phrase row by 代號, fields first. Throws db::Error.
orvane::FieldRows LoadAllPhrases(db::Connection& conn);

} // namespace quotedesk
