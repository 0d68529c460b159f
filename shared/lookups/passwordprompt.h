#pragma once
// The operation-password prompt. The caller names the column of 密碼檔 in CallerMode
// ("製版儲存", "批價", "密碼設定"), shows the prompt modally and reads DialogConfirmed;
// the prompt shows no refusal of its own.
#include <QDialog>

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

namespace ui {
class KeyPreview;
}

class frm密碼 : public QDialog {
public:
    explicit frm密碼(QWidget* parent = nullptr);

    QFrame* Frame1;
    QLabel* lbl代號;
    QLineEdit* txt密碼;
    QPushButton* scmd確定;
    QPushButton* scmd取消;

private:
    void 確定();
    ui::KeyPreview* keys_;
};

namespace orvane {

// Sets CallerMode to the column, asks for the password and returns DialogConfirmed.
bool AskOperationPassword(const QString& column, QWidget* parent = nullptr);

} // namespace orvane
