#pragma once
// frmInvoprint_邊界設定: the two print offsets of the invoice forms (top and left, twips,
// up to eight digits), read from 發票設定 with the defaults "400" / "0" and written back
// as its one row by 確定; 取消 leaves the table as it was.
#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace ui {
class KeyPreview;
}

namespace invoprint {

class frmInvoprint_邊界設定 : public QDialog {
public:
    explicit frmInvoprint_邊界設定(QWidget* parent = nullptr);

    // Fills the boxes from the table (the defaults for empty values); a failure is shown
    // titled "取得資料錯誤" and leaves them empty.
    void 取得資料();
    // Replaces the table's row by the boxes in one transaction; a failure is shown titled
    // "儲存資料錯誤". True when committed.
    bool 儲存資料();

    QLineEdit* txt上 = nullptr;
    QLineEdit* txt左 = nullptr;
    QPushButton* scmd確定 = nullptr;
    QPushButton* scmd取消 = nullptr;

private:
    ui::KeyPreview* keys_ = nullptr;
};

} // namespace invoprint
