#pragma once
// The text export: customers, vendors or employees as a comma-separated Big5 file.
#include <QDialog>

class QPushButton;
class QRadioButton;

namespace sysmaint {

class frm資料匯出 : public QDialog {
public:
    explicit frm資料匯出(QWidget* parent = nullptr);
    // The file the user names for the selected table; empty when cancelled.
    QString ChooseExportFile();
    void ExportClicked();

    QRadioButton* opt匯出資料[3] = {};
    QPushButton* scmd確定 = nullptr;
    QPushButton* scmd離開 = nullptr;

private:
    int option() const;
};

} // namespace sysmaint
