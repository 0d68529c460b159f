#pragma once
// The operation-password prompt. The caller names the column of 密碼檔 ("製版儲存",
// "批價", "密碼設定"), shows the prompt modally and reads confirmed(); the prompt shows no
// refusal of its own.
#include <QDialog>
#include <QString>

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

namespace ui {
class KeyPreview;
}

class frm密碼 : public QDialog {
public:
    explicit frm密碼(const QString& column, QWidget* parent = nullptr);

    const QString& column() const { return column_; }
    // True once OK was pressed on the column's password.
    bool confirmed() const { return confirmed_; }

    QFrame* Frame1;
    QLabel* lbl代號;
    QLineEdit* txt密碼;
    QPushButton* scmd確定;
    QPushButton* scmd取消;

private:
    void 確定();
    QString column_;
    bool confirmed_ = false;
    ui::KeyPreview* keys_;
};

namespace orvane {

// Asks for the column's password; true when it was given.
bool AskOperationPassword(const QString& column, QWidget* parent = nullptr);

} // namespace orvane
