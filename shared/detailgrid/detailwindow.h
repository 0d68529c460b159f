#pragma once
// The main window of a program that is one detail grid over a whole small table (the
// register marks, the invoice rolls): Toolbar1 with 離開 (exit, "離開(ESC)") and 儲存
// (save, "儲存(F8)"), each caption under its picture, the grid fml明細 with its button
// cmd刪除 "明細刪除" under it, and the status bar StatusBar1 that the program fills. The
// rows load on the first activation; F8 and save write the table back whole and say
// "資料儲存完畢!" ("資料儲存"); Esc, exit and the close box end the program without
// saving or asking.
//
//     class frmMarkchart : public orvane::DetailGridWindow {
//         frmMarkchart() : DetailGridWindow(description(), {"frmMarkchart", "Markchart", {9000, 6600}, columns})
//         {
//             orvane::AddStatusPanel(statusBar(), …);
//             finishLoading();
//         }
//     };
#include "shared/detailgrid/detaildialog.h"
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

namespace orvane {

class DetailGridWindow : public QMainWindow {
public:
    // layout: object name, caption, client size (twips) and the grid's columns.
    DetailGridWindow(DetailGridSpec spec, const DetailDialogLayout& layout, QWidget* parent = nullptr);
    ~DetailGridWindow() override;

    // The whole table replaced by the grid's rows; the grid stays as typed.
    void SaveRows();
    // The toolbar's buttons by key ("exit", "save").
    void DispatchToolbarButton(const QString& key);

    DetailGrid& rows() { return *grid_; }
    bool firstActivationDone() const { return !firstActivation_; }

    QToolBar* Toolbar1 = nullptr;
    grid::SheetGrid* fml明細 = nullptr;
    QPushButton* cmd刪除 = nullptr;

protected:
    // The end of the instance's constructor, after its status bar: centred, the fields
    // cleared, the grid emptied with 400-twip rows.
    void finishLoading();
    bool event(QEvent* e) override;

private:
    std::unique_ptr<DetailGrid> grid_;
    ui::KeyPreview* keys_ = nullptr;
    bool firstActivation_ = true;
};

} // namespace orvane
