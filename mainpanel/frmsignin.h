#pragma once
// The sign-in window of the main program: the user picks or types a name and types the
// password; three failed checks end the program. On a workstation the database path can
// be changed here, and a damaged database file is repaired after the user agrees.
#include <QDialog>

class QComboBox;
class QFileDialog;
class QLabel;
class QLineEdit;
class QPushButton;

namespace ui {
class KeyPreview;
}

namespace mainpanel {

class HotLabel;

class frm登入畫面 : public QDialog {
public:
    explicit frm登入畫面(QWidget* parent = nullptr);

    QLabel* pic登入畫面;
    QLabel* Label4;
    QComboBox* cbo名稱;
    QLabel* Label3;
    QLineEdit* txt密碼;
    QLabel* Label1;        // OK area
    mainpanel::HotLabel* Picture1;
    QLabel* Label2;        // Cancel area
    mainpanel::HotLabel* Picture2;
    QLabel* lbl名稱;
    QLabel* lbl電腦名稱;
    QLabel* lbl路徑;
    QLabel* lbl資料庫路徑;
    QLabel* lbl版本;
    QLabel* lblVER;
    QPushButton* scmd變更資料庫路徑;

    int SignInAttempts = 0;
    // The window closed because of three failed checks or Cancel: the program ends.
    bool EndProgram = false;

    // Repairs the damaged database file after asking; 0 done, 9 failed or declined.
    int 利用DAO修復資料庫();
    void FillUserList();
    // Sign in with what the boxes hold (OK).
    void SignIn();
    void Cancel();
    void ChangeDatabasePath();

protected:
    void showEvent(QShowEvent* e) override;

private:
    void firstActivation();
    bool offerFirstAdministrator();
    void answer(int result, bool afterRepair);
    void endProgram();
    void showOk(bool ok);
    void showDatabasePath();

    ui::KeyPreview* keys_;
    bool activated_ = false;
};

// Asked once on the first start of a database without any user: the administrator's
// name and password (typed twice).
class frm建立管理者 : public QDialog {
public:
    explicit frm建立管理者(QWidget* parent = nullptr);

    QLabel* lbl說明;
    QLineEdit* txt名稱;
    QLineEdit* txt密碼;
    QLineEdit* txt確認密碼;
    QPushButton* scmd確定;
    QPushButton* scmd取消;

    QString name() const;
    QString password() const;

private:
    void confirm();
};

// "v" and the program's version as major.minor.revision.
QString MainProgramVersionText();

} // namespace mainpanel
