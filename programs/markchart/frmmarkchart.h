#pragma once
// Markchart's one window: the whole register-mark table 開數 / 公分 / 備註 in one grid,
// written back whole with F8. Closing it in any way ends the program without saving.
#include "shared/detailgrid/detailgrid.h"

#include <QMainWindow>
#include <memory>

class QAction;
class QLabel;
class QPushButton;
class QToolBar;

namespace grid {
class SheetGrid;
}
namespace ui {
class KeyPreview;
}

class frmMarkchart : public QMainWindow {
public:
    explicit frmMarkchart(QWidget* parent = nullptr);
    ~frmMarkchart() override;

    // The grid's description: table, columns and the rules of the three headings.
    static orvane::DetailGridSpec description();

    // F8 and the toolbar's save: the whole table replaced by the grid's rows.
    void SaveMarks();
    // The toolbar's buttons by key ("exit", "save").
    void DispatchToolbarButton(const QString& key);

    orvane::DetailGrid& rows() { return *grid_; }
    bool firstActivationDone() const { return !firstActivation_; }

    QToolBar* Toolbar1 = nullptr;
    grid::SheetGrid* fml明細 = nullptr;
    QPushButton* cmd刪除 = nullptr;
    QLabel* countPanel = nullptr;

protected:
    bool event(QEvent* e) override;

private:
    std::unique_ptr<orvane::DetailGrid> grid_;
    ui::KeyPreview* keys_ = nullptr;
    bool firstActivation_ = true;
};
