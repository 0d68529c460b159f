#pragma once
// frm製版流程: the nine process steps of the job CurrentJobNumber — which are needed,
// which are finished ("OK") or sent out ("外發") — each with its detail window (step 7 the
// proof-correction window), and the held proof rounds. 確定 writes what the user changed
// of the step row; what a detail window stored meanwhile stays.
//
// frm流程明細: one step's content, maker and completion text, handed over through the
// step values of jobexchange.h; OK stores the step's finished state and stamp itself.
#include "jobdesk/flow/flowstore.h"

#include <QDialog>
#include <array>
#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace ui {
class KeyPreview;
}

namespace jobdesk::flow {

class frm製版流程 : public QDialog {
public:
    explicit frm製版流程(QWidget* parent = nullptr);
    ~frm製版流程() override;

    std::array<QCheckBox*, 9> schk流程;
    std::array<QLabel*, 9> Label6;
    std::array<QLabel*, 9> lbl流程;
    std::array<QPushButton*, 9> scmd流程;
    std::array<QLabel*, 4> lbl校正;
    QPushButton* scmd確定;
    QPushButton* scmd取消;

    // The hidden per-step texts: content, maker code and name, completion text.
    std::array<jobdesk::flow::StepEdit, 9> Steps;

    // The window opened for step 7 (the proof correction); true when it was confirmed.
    std::function<bool(QWidget*)> openProofWindow;
    // The window opened for the other steps; true when it was confirmed.
    std::function<bool(QWidget*)> openStepWindow;

    void ShowProcessFlow();
    void ShowProofRounds();
    // 0 saved, 9 failed (shown).
    int SaveProcessFlow();
    void scmd流程_Click(int index);
    void scmd確定_Click();

protected:
    void showEvent(QShowEvent* e) override;

private:
    void showStatus(int index);
    void rereadStep(int index);

    jobdesk::flow::FlowRow loaded_;
    bool firstActivation_ = true;
    ui::KeyPreview* keys_;
};

class frm流程明細 : public QDialog {
public:
    explicit frm流程明細(QWidget* parent = nullptr);
    ~frm流程明細() override;

    QLabel* lbl流程名稱;
    QComboBox* cbo內容;
    QLabel* lbl製作者;
    QLineEdit* txt員工姓名;
    QPushButton* scmd員工代號;
    QLineEdit* txt員工代號;
    QLineEdit* txt完成;
    QComboBox* cbo完工;
    QLineEdit* txt耗時;
    QPushButton* scmd確定;

    void ShowStepTime(const QString& job);
    void findMaker();
    void scmd員工代號_Click();
    void scmd確定_Click();

private:
    ui::KeyPreview* keys_;
};

} // namespace jobdesk::flow
