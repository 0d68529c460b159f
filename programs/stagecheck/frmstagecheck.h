#pragma once
// frmStagecheck: the production departments' view of their job steps. A department and a
// status list the jobs that carry the department's step; the selected job's details show
// under the list; a click on its 耗時 opens the department's time sheet; 列印 previews the
// progress list.
#include "departments.h"

#include <QMainWindow>
#include <array>
#include <functional>
#include <initializer_list>
#include <vector>

class QAction;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QToolBar;

namespace grid {
class ListGrid;
class SheetGrid;
} // namespace grid
namespace ui {
class KeyPreview;
}

namespace stagecheck {

// Columns of the list.
namespace listcol {
constexpr int 工單單號 = 1, 客戶 = 2, 印件名稱 = 3, 工作內容 = 4, 耗時 = 5, 完工 = 6, 頁數 = 7, 版數 = 8;
}

class frmStagecheck : public QMainWindow {
public:
    explicit frmStagecheck(QWidget* parent = nullptr);
    ~frmStagecheck() override;

    QComboBox* cbo種類;
    std::array<QRadioButton*, 3> sopt選擇條件; // 已完工, 未完工, 外發
    QLineEdit* txt工單單號;
    QLineEdit* txt收件日期;
    QPushButton* scmd確定;
    grid::SheetGrid* fml明細;
    QToolBar* Toolbar1;
    QAction* saveAction;
    QAction* printAction;
    QAction* exitAction;
    QLabel* countPanel;

    QWidget* pic電腦;
    QWidget* pic打樣;
    QWidget* pic分色;
    QGroupBox* frame晒版;
    grid::ListGrid* MSHFlexGrid1;
    QWidget* pic校正;
    std::array<QLabel*, 4> lbl校正;
    QLabel* lbl取件;

    int ListedRows = 0;

    // 確定: the receipt-date check, the list, and row 1's 耗時 made current.
    void Confirm();
    void FillJobList();
    void SaveWorkContent();
    void OpenTimeSheet(int row, int col);
    void PrintProgressList();
    void SelectJobRow();

    void ShowPrepressDetails(const QString& job);
    void ShowProofingDetails(const QString& job);
    void ShowSeparationDetails(const QString& job);
    void ShowExposureLines(const QString& job);
    void ShowProofRounds(const QString& job);

    // The chosen status: "Y", "H" or "N".
    QString StatusCode() const;
    // The trimmed department text.
    QString DepartmentText() const;

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void buildConditions(QWidget* body);
    void buildPanels(QWidget* body);
    void ChooseDepartment();
    void HidePanels();
    void ShowPanelFor(const QString& job, bool withProofRounds);
    void ClearPanelValues();
    void RunToolbar(const std::function<void()>& action);
    void closeByProgram();
    QLabel* value(const QString& name);
    // The common frame of the panel fills: the hourglass, the labels emptied, one
    // connection, and a failure shown under the panel's title.
    void FillPanel(const QString& errorTitle, std::initializer_list<const char16_t*> labels,
                   const std::function<void(db::Connection&)>& fill);

    ui::KeyPreview* keys_;
    bool firstActivation_ = true;
    bool closingByProgram_ = false;
    bool quietSelection_ = false; // the program moves the cell; no panel follows
    std::vector<stagecheck::ListedWork> listed_;
};

} // namespace stagecheck
