#pragma once
// Invoicemonths' one window: the whole table of invoice rolls (發票月份 / 發票號碼) in one
// grid, written back whole with F8. Closing it in any way ends the program without saving.
#include "shared/detailgrid/detailgrid.h"

#include <QMainWindow>
#include <memory>

class QPushButton;
class QToolBar;

namespace grid {
class SheetGrid;
}
namespace ui {
class KeyPreview;
}

class frmInvoicemonths : public QMainWindow {
public:
    explicit frmInvoicemonths(QWidget* parent = nullptr);
    ~frmInvoicemonths() override;

    // The grid's description: table, columns and the rules of the two headings.
    static orvane::DetailGridSpec description();

    // F8 and the toolbar's save: the whole table replaced by grid rows 1..RollCount.
    void SaveInvoiceRolls();
    // The toolbar's buttons by key ("exit", "save").
    void DispatchToolbarButton(const QString& key);

    orvane::DetailGrid& rows() { return *grid_; }
    int RollCount() const { return grid_->rowCount(); }
    bool firstActivationDone() const { return !firstActivation_; }

    QToolBar* Toolbar1 = nullptr;
    grid::SheetGrid* fml明細 = nullptr;
    QPushButton* cmd刪除 = nullptr;

protected:
    bool event(QEvent* e) override;

private:
    std::unique_ptr<orvane::DetailGrid> grid_;
    ui::KeyPreview* keys_ = nullptr;
    bool firstActivation_ = true;
};
