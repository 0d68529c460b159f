#pragma once
// The about window of the help menu.
#include <QDialog>

class QLabel;
class QPushButton;

namespace mainpanel {

class frm關於系統 : public QDialog {
public:
    explicit frm關於系統(QWidget* parent = nullptr);

    QLabel* lbl系統名稱;
    QLabel* lbl版本;
    QPushButton* cmd確定;
};

} // namespace mainpanel
