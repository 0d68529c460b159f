#pragma once
// frm製版流程: the nine process steps of a job — which are needed,
// which are finished ("OK") or sent out ("外發") — each with its detail window (step 7 the
// proof-correction window), and the held proof rounds. 確定 writes what the user changed
// of the step row; what a detail window stored meanwhile stays.
//
// frm流程明細: one step's content, maker and completion text, handed over by the flow
// window and back (step()); OK stores the step's finished state and stamp itself.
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
    explicit frm製版流程(const QString& job, QWidget* parent = nullptr);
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

    // The window opened for step 7 (the proof correction), handed the step's texts and
    // handing back its content and completion text; true when it was confirmed.
    std::function<bool(QWidget*, jobdesk::flow::StepEdit&)> openProofWindow;
    // The window opened for step index + 1 of the others, handed the step's texts and,
    // when it was confirmed (true), handing back what was typed.
    std::function<bool(QWidget*, int, jobdesk::flow::StepEdit&)> openStepWindow;

    void ShowProcessFlow();
    void ShowProofRounds();
    // DataStatus: Done saved, Failed failed (shown).
    int SaveProcessFlow();
    void scmd流程_Click(int index);
    void scmd確定_Click();

protected:
    void showEvent(QShowEvent* e) override;

private:
    void showStatus(int index);
    void rereadStep(int index);

    QString job_;
    jobdesk::flow::FlowRow loaded_;
    bool firstActivation_ = true;
    ui::KeyPreview* keys_;
};

class frm流程明細 : public QDialog {
public:
    // Step index + 1 of the job, its texts as the flow window holds them.
    frm流程明細(const QString& job, int index, const jobdesk::flow::StepEdit& step, QWidget* parent = nullptr);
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

    // The step's texts: as given, then as OK took them.
    const jobdesk::flow::StepEdit& step() const { return step_; }

private:
    QString job_;
    int index_;
    jobdesk::flow::StepEdit step_;
    ui::KeyPreview* keys_;
};

} // namespace jobdesk::flow
