#pragma once
// The upgrade window: the older file chosen, the current database refilled from it with
// the progress shown, and the administrator password prompt the settlement may need.
#include <QDialog>

class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QStatusBar;

namespace sysmaint {

class frm資料轉檔 : public QDialog {
public:
    explicit frm資料轉檔(QWidget* parent = nullptr);
    void StartClicked();

    QLineEdit* txt舊資料庫路徑 = nullptr;
    QPushButton* cmd開啟舊資料庫檔案 = nullptr;
    QProgressBar* ProgressBar1 = nullptr;
    QLabel* lbl總進度 = nullptr;
    QPushButton* scmd開始 = nullptr;
    QPushButton* scmd離開 = nullptr;
    QStatusBar* StatusBar1 = nullptr;
    QLabel* panels[3] = {};

private:
    void UpgradeFromOldDatabase(const QString& path);
};

// The administrator password prompt: masked, an empty entry refused, no way out without a
// password.
class frm管理者密碼 : public QDialog {
public:
    explicit frm管理者密碼(QWidget* parent = nullptr);
    QString password() const;
    void accept() override;

protected:
    void closeEvent(QCloseEvent* e) override;

    QLineEdit* txt密碼 = nullptr;
    QPushButton* cmd確定 = nullptr;
};

} // namespace sysmaint
