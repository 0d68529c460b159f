#pragma once
// frm校正資料: step 7 (校正) of a job — up to four proof rounds, each
// with whether it was held, a remark and a one-row grid of start, end and duration — and
// the step's content and completion text. OK writes 製版校正 and the step-7 columns of
// 製版流程 in one transaction and hands content and completion back (step()). Times are stamped by a click; only an administrator types them.
#include "jobdesk/flow/flowstore.h"

#include <QDialog>
#include <array>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace db {
class Connection;
}
namespace grid {
class SheetGrid;
struct EditEvent;
} // namespace grid
namespace ui {
class KeyPreview;
struct KeyDown;
struct KeyChar;
} // namespace ui

namespace jobdesk::flow {

struct ProofRound {
    QString 開始, 結束, 耗時;
    double 分 = 0;
};
struct ProofData {
    std::array<ProofRound, 4> rounds;
    QString 說明2;
    QString 內容7, 完成7;
    std::array<bool, 4> held{};
    std::array<QString, 4> remarks;
};
// Throws db::Error.
ProofData LoadProofData(db::Connection& conn, const QString& job);
enum class ProofSave { Saved, JobGone };
// One transaction: 製版校正 (added when missing) and 製版流程 (made when missing) with the
// totals of the rounds' minutes. Throws db::Error, having rolled back both.
ProofSave SaveProofData(db::Connection& conn, const QString& job, const ProofData& d);

class frm校正資料 : public QDialog {
public:
    // The job's step 7, its texts as the flow window holds them.
    frm校正資料(const QString& job, const jobdesk::flow::StepEdit& step, QWidget* parent = nullptr);
    ~frm校正資料() override;

    QLabel* lbl流程名稱;
    QPlainTextEdit* txt內容;
    QPlainTextEdit* txt說明2;
    QLineEdit* txt完成;
    std::array<QCheckBox*, 4> schk校正;
    std::array<QLineEdit*, 4> txt校正備註;
    std::array<grid::SheetGrid*, 4> fml校正;
    QPushButton* scmd確定;

    // DataStatus: Done loaded, Failed failed (shown; the window is then locked but closable).
    int LoadProofCorrections(const QString& job);
    int SaveProofCorrections(const QString& job);
    void scmd確定_Click();

    // The grid handlers of round n (0-3).
    void gridClick(int n);
    void gridKeyDown(int n, ui::KeyDown& k);
    void gridKeyPress(int n, ui::KeyChar& k);
    void gridStartEdit(int n, grid::EditEvent& e);
    void gridEndEdit(int n, grid::EditEvent& e);
    void recompute(int n);

    // The step's texts: as given; OK takes the content and completion text typed.
    const jobdesk::flow::StepEdit& step() const { return step_; }

protected:
    void showEvent(QShowEvent* e) override;

private:
    jobdesk::flow::ProofData collect() const;
    QString job_;
    jobdesk::flow::StepEdit step_;
    bool firstActivation_ = true;
    bool admin_ = false;
    ui::KeyPreview* keys_;
};

} // namespace jobdesk::flow
