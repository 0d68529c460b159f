#pragma once
// Sysmaint's main window: the compaction and the backup with their stamps, and the
// buttons that open the maintenance windows.
#include <QMainWindow>

class QLabel;
class QLineEdit;
class QPushButton;
class QToolBar;

namespace ui {
class KeyPreview;
}

namespace sysmaint {

class frmSysmaint : public QMainWindow {
public:
    explicit frmSysmaint(QWidget* parent = nullptr);

    // The two operations of the window's buttons (also for tests).
    void CompactDatabase();
    void BackupDatabase();
    void Browse();

    QToolBar* Toolbar1 = nullptr;
    QLabel* lbl重整時間 = nullptr;
    QLabel* lbl備份時間 = nullptr;
    QLineEdit* txt資料備份目錄名稱 = nullptr;
    QPushButton* cmd資料重整 = nullptr;
    QPushButton* cmd資料備份 = nullptr;
    QPushButton* cmd瀏覽 = nullptr;
    QPushButton* scmd清除資料 = nullptr;
    QPushButton* scmd資料轉檔 = nullptr;
    QPushButton* scmd資料匯入 = nullptr;
    QPushButton* scmd資料匯出 = nullptr;

private:
    // The compaction's own steps; false when it failed (its message shown).
    bool compactAndStamp();
    void saveStamps(const QString& backup, const QString& compaction);
    ui::KeyPreview* keys_ = nullptr;
};

} // namespace sysmaint
