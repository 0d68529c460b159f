#pragma once
// Invoicemonths' one window: the whole table of invoice rolls (發票月份 / 發票號碼) in one
// grid, written back whole with F8. Closing it in any way ends the program without saving.
#include "shared/detailgrid/detailwindow.h"

namespace invoicemonths {

class frmInvoicemonths : public orvane::DetailGridWindow {
public:
    explicit frmInvoicemonths(QWidget* parent = nullptr);

    // The grid's description: table, columns and the rules of the two headings.
    static orvane::DetailGridSpec description();

    // F8 and the toolbar's save: the whole table replaced by grid rows 1..RollCount.
    void SaveInvoiceRolls() { SaveRows(); }
    int RollCount() { return rows().rowCount(); }
};

} // namespace invoicemonths
