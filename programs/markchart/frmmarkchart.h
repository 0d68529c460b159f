#pragma once
// Markchart's one window: the whole register-mark table 開數 / 公分 / 備註 in one grid,
// written back whole with F8. Closing it in any way ends the program without saving.
#include "shared/detailgrid/detailwindow.h"

class QLabel;

namespace markchart {

class frmMarkchart : public orvane::DetailGridWindow {
public:
    explicit frmMarkchart(QWidget* parent = nullptr);

    // The grid's description: table, columns and the rules of the three headings.
    static orvane::DetailGridSpec description();

    // F8 and the toolbar's save: the whole table replaced by the grid's rows.
    void SaveMarks() { SaveRows(); }

    QLabel* countPanel = nullptr;
};

} // namespace markchart
