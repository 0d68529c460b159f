#pragma once
// The clearing window: every table emptied but the settings, users and company card, and
// with the second option also the reference lists.
#include <QDialog>

class QLabel;
class QPushButton;
class QRadioButton;

namespace sysmaint {

class frm資料庫資料清除 : public QDialog {
public:
    explicit frm資料庫資料清除(QWidget* parent = nullptr);
    // Asks, then clears by the selected option; the window stays open.
    void ClearClicked();

    QLabel* Label1 = nullptr;
    QRadioButton* opt選擇0 = nullptr;
    QRadioButton* opt選擇1 = nullptr;
    QLabel* lbl = nullptr;
    QPushButton* cmd清除資料 = nullptr;
    QPushButton* cmd離開 = nullptr;
};

} // namespace sysmaint
