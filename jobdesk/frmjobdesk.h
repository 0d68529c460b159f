#pragma once
// frmJobdesk: the job order window. A record form over 製版資料 with the header strip, five
// tab pages, the plate-lines grid fml明細 and the job commands of Toolbar2. What it stores
// and posts is jobstore.h; the windows it opens for the job on screen are jobwindows.h.
// The query and print panels are the template's, filled in for jobs (frmjobdesk_panels.cpp):
// ten query fields with the receipt-date range and the shift options, and the job ticket.
#include "jobcolumns.h"
#include "jobonscreen.h"
#include "jobstore.h"

#include "shared/core/records/lookuprow.h"
#include "shared/core/records/numbering.h"
#include "shared/lookups/copydialog.h"
#include "shared/recordform/recordform.h"

#include <QString>
#include <QStringList>

class QFrame;
class QLabel;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QToolButton;

namespace grid {
class SheetGrid;
struct EditEvent;
}

namespace jobdesk {

class frmJobdesk : public orvane::RecordForm {
public:
    explicit frmJobdesk(QWidget* parent = nullptr);
    ~frmJobdesk() override;

    static orvane::RecordFormSpec description();
    // The query fields, condition boxes and print choices of the panels.
    static void describePanels(orvane::RecordFormSpec& s);

    // Window state.
    // The plate lines of the grid, rows 1 .. plateLineCount(); a caller that writes lines
    // into the grid's cells itself counts them in with setPlateLineCount.
    int plateLineCount() const { return plateLineCount_; }
    void setPlateLineCount(int n) { plateLineCount_ = n; }
    // The lines as last read or saved.
    int LoadedPlateLineCount() const { return int(loadedLines_.size()); }
    // 已收金額 > 0: the job may not be deleted.
    bool jobHasReceipts() const { return hasReceipts_; }
    // The job on screen as the pricing takes it: the customer's closing day and tax rate (read
    // with the job or the chosen customer) and the completion date as read or last saved; the
    // number, customer and receipt date are taken from the boxes when the pricing opens.
    const jobdesk::JobOnScreen& onScreen() const { return onScreen_; }

    // Controls.
    QToolBar* Toolbar2 = nullptr;
    QTabWidget* tab工單明細 = nullptr;
    grid::SheetGrid* fml明細 = nullptr;
    QLabel* lbl客戶簡稱 = nullptr;
    QToolButton* scmd客戶代號 = nullptr;
    QPushButton* scmd刪除 = nullptr;
    QPushButton* scmd輔助 = nullptr;
    QComboBox* cbo成品規格 = nullptr;
    QComboBox* cbo工作內容 = nullptr;
    QComboBox* cbo圖解 = nullptr;
    QLabel* pic收款紀錄 = nullptr;
    QLabel* pic訊息 = nullptr;
    QFrame* line批價 = nullptr;
    QFrame* line交代 = nullptr;
    QLineEdit* txt版數 = nullptr;
    // The shift options of the query field 廠務人員 (日班, 中班, 夜班) under lbl查詢名稱(4).
    QLabel* lbl班次 = nullptr;
    QRadioButton* sopt選擇條件[3] = {nullptr, nullptr, nullptr};
    int chosenShift() const;   // 0 日班, 1 中班, 2 夜班
    // Under the grid: the line's plate-material stock and its gripper specification.
    QFrame* pic版材數 = nullptr;
    QLabel* lbl規格 = nullptr;
    QLabel* lbl目前庫存 = nullptr;
    QLabel* lbl安全存量 = nullptr;
    QFrame* pic咬口規格 = nullptr;
    QLabel* lbl咬口規格 = nullptr;
    QWidget* pic圖解[10] = {};   // the layout drawings, one per DiagramLayouts() entry
    void ReadPlateStock(const QString& code);
    void ShowPlateStock(int row);
    void ShowDiagram();
    void PickRegisterMark();
    // Puts a phrase of the category into the box, cut to 20 bytes; then the focus to next.
    void PickPhrase(QLineEdit* box, const QString& category, QWidget* next);
    QAction* jobCommand(const QString& key) const;   // a Toolbar2 button by its key

    // The job commands (Toolbar2 and F1, F2, F3).
    void DispatchJobCommand(const QString& key);
    void DisableJobCommands();
    void EnableJobCommands();
    void DisableJobEntry();
    void EnableDeleteForAdmin();
    // The plate lines as the grid holds them (rows 1 .. plateLineCount()).
    std::vector<jobdesk::PlateLine> gridLines() const;
    // The job on screen as the store takes it.
    jobdesk::JobOrder jobOnScreen() const;
    // The copy of the job on screen under the copy dialog's number and date.
    void CopyJob();
    // Chooses the customer typed in txt客戶代號 (exact find, else the lookup window).
    void ChooseCustomer(bool byButton);
    void ChooseStaff(int row, bool byButton);
    // The plate total of the lines into txt版數.
    void UpdateTotals();
    void 控制刪除按鈕();

    void SaveRecord() override;
    void DeleteRecord(const QString& key) override;

protected:
    void setAddDefaults() override;
    void prepareDisplay() override;
    orvane::StoredImage::Queries displayReads(const orvane::KeySql& key) override;
    void takeDisplayReads(std::vector<db::Rows>& further) override;
    bool showRow(const db::Connection& conn, const db::Row& row) override;
    void afterFirstMode() override;
    void beforeFirstMode() override;
    void noRecord() override;
    void NotifyRecordShown(const QString& mode) override;
    bool handleKey(ui::KeyDown& k) override;
    void SetQueryLabels(int index) override;
    void BuildQuerySql() override;
    void printPanelOpening() override;
    void PrintRecords() override;

private:
    QLineEdit* text(const QString& name) const;
    // The box of a job column on the strip, or moved onto its page; nullptr for one the
    // window makes itself.
    QWidget* addJobBox(const jobdesk::JobColumn& c, QWidget* page = nullptr);
    void buildHeader();
    void buildPages();
    void buildDiagramBox(const jobdesk::JobColumn& c, QWidget* page);
    void buildGrid();
    void buildToolbar2();
    void buildShiftOptions();
    void buildEntryDetails();
    void hideMarks();
    // Forgets the job last shown: its lines, receipts mark, pricing figures and marks.
    void resetJobState();
    void gridEndEdit(grid::EditEvent& e);
    void gridKeyPress(ui::KeyChar& k);
    void gridKeyDown(ui::KeyDown& k);
    void gridSelChange();
    void gridLookup();
    void openGripper(int row);
    void applyCustomer(const orvane::LookupRow& r);
    bool checkJob(bool copying);
    void prepareJob();
    // asked: the update question was answered (a save again over another workstation's change).
    void deleteJob(const QString& key); // after the question
    void saveJob(jobdesk::SaveKind kind, const orvane::CopyAnswer& copy = {});
    // What an edit writes: the store's columns and lines.
    QStringList imageColumns() const override { return jobdesk::JobImageColumns(); }
    orvane::StoredImage::Queries imageParts(const orvane::KeySql& key) override { return jobdesk::JobImageLines(key); }
    bool rowLocked(int row) const;

    int plateLineCount_ = 0;
    std::vector<jobdesk::PlateLine> loadedLines_;
    bool hasReceipts_ = false;
    QString plateStockText_ = QStringLiteral("0");
    QString plateSafetyText_ = QStringLiteral("0");
    jobdesk::JobOnScreen onScreen_;
    orvane::DrawnNumber drawnJob_;
    QString copyProposed_;
    db::Rows shownLines_; // the lines read with the record being shown
};

} // namespace jobdesk
