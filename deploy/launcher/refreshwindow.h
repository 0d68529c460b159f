#pragma once
// frm更新軟體版本: the small window a workstation shows while its programs are refreshed.
// It cannot be closed by the user; its first activation runs the refresh, naming each file
// as it goes, and closes the window (accepted on success).
#include "refresh.h"

#include <QDialog>

class QLabel;

namespace deploy {

class frm更新軟體版本 : public QDialog {
public:
    frm更新軟體版本(QString dataFolder, QString localFolder, QWidget* parent = nullptr);

    const RefreshOutcome& outcome() const { return outcome_; }
    QLabel* lblFile = nullptr;
    QLabel* panel1 = nullptr; // StatusBar1's one panel

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void run();
    QString data_, local_;
    RefreshOutcome outcome_;
    bool started_ = false;
    bool done_ = false;
};

} // namespace deploy
