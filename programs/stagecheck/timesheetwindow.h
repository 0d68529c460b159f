#pragma once
// TimeSheetWindow: the modal time sheet of one job's step in one department
// (frm分色時間, frm電腦時間, frm製版時間 are its variants). The grid holds the work periods;
// 儲存 writes them and posts the step's results, then hands the total back (confirmed()
// and total()).
#include "timesheet.h"

#include <QDialog>

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

namespace grid {
class SheetGrid;
struct EditEvent;
} // namespace grid
namespace ui {
class KeyPreview;
struct KeyDown;
struct KeyChar;
} // namespace ui

namespace stagecheck {

// Columns of the sheet.
namespace sheetcol {
constexpr int 製作說明 = 1, 製作代號 = 2, 製作者 = 3, 開始 = 4, 結束 = 5, 耗時 = 6, 分 = 7;
}

class TimeSheetWindow : public QDialog {
public:
    // The sheet of the job in the variant of the department the progress window had chosen.
    TimeSheetWindow(const stagecheck::SheetVariant& variant, const QString& job, QWidget* parent = nullptr);
    ~TimeSheetWindow() override;

    const stagecheck::SheetVariant& variant() const { return variant_; }

    QLabel* lbl單號;
    QComboBox* cbo完工;
    QComboBox* cbo工作內容;
    QLineEdit* txt分色張數 = nullptr;
    QLineEdit* txt分色MB = nullptr;
    QLineEdit* txt小尺寸 = nullptr;
    QComboBox* cbo成品規格 = nullptr;
    QComboBox* cbo輸出尺寸 = nullptr;
    QComboBox* cbo製作軟體 = nullptr;
    QLineEdit* txt檔名 = nullptr;
    QFrame* Frame1;
    grid::SheetGrid* fml明細;
    QLineEdit* txt總耗時;
    QPushButton* scmd確定;
    QPushButton* ssc回前畫面;
    QPushButton* scmd刪除;
    QPushButton* scmd輔助;

    int EnteredRows = 0;
    double TotalHours = 0;
    bool SaveSucceeded = false;
    orvane::StoredImage Shown; // the sheet as the load found it stored

    int LoadTimeSheet(const QString& job);
    void SaveTimeSheet(const QString& job);
    void UpdateTimeSheetTotal();

    // True once 儲存 wrote the sheet; total() is the total duration as the sheet closed.
    bool confirmed() const { return confirmed_; }
    const QString& total() const { return total_; }

protected:
    void showEvent(QShowEvent* e) override;

private:
    void build();
    void save();
    void back();
    void deleteRow();
    void buildFileName();
    // The grid's handlers.
    void StampTimeCell();
    void StartTimeCellEdit(grid::EditEvent& e);
    void ValidateTimeCell(grid::EditEvent& e);
    void HandleTimeGridKey(ui::KeyDown& k);
    void FilterTimeGridKey(ui::KeyChar& k);
    void PrepareTimeCell();
    bool ComputeRowDuration(int row);
    void takeEmployee(int row, const QString& code, const QString& name);
    void afterEntry();
    QString heading() const;
    stagecheck::SheetHeader header() const;

    stagecheck::SheetVariant variant_;
    QString job_;
    bool confirmed_ = false;
    QString total_;
    ui::KeyPreview* keys_;
    bool firstActivation_ = true;
    bool admin_ = false;
};

} // namespace stagecheck
