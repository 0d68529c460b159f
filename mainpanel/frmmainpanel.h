#pragma once
// The main menu: eight pages of pictured items down the middle, their buttons on both
// sides, and a menu bar. Every item starts a business program, opens one of the main
// program's own windows or goes back to the start screen, each after the rights test.
#include "shared/core/session/menutable.h"

#include <QMainWindow>
#include <array>

class QAction;
class QLabel;
class QMenu;
class QStatusBar;
class QToolButton;

namespace mainpanel {

class HotLabel;

class frmMainpanel : public QMainWindow {
public:
    explicit frmMainpanel(QWidget* parent = nullptr);

    QAction* m離開;
    QMenu* m薪資;
    QMenu* m發票;
    QMenu* m維護;
    QMenu* m說明;
    std::array<QMenu*, 3> areaMenus;          // m薪資, m發票, m維護
    std::array<QToolButton*, orvane::kPageCount> pageButtons;
    mainpanel::HotLabel* pic畫面外框;
    QWidget* picMainpanel;
    mainpanel::HotLabel* imgMainpanel;
    std::array<mainpanel::HotLabel*, orvane::kItemsPerPage> Img功能;
    QLabel* lbl版本;
    QLabel* lbl路徑;
    QLabel* lbl資料庫路徑;
    QStatusBar* StatusBar1;
    std::array<QLabel*, 5> panels;             // 使用者名稱, user, version, 系統日期, date

    QString CurrentPage;
    const std::array<orvane::MenuAction, orvane::kItemsPerPage>* CurrentItems;
    int HoveredItem = -1;
    bool FirstActivation = true;

    void ApplyAreaRights();
    void ShowPageItems();
    void ChoosePage(int page);
    // Position from 1 to 9 of the page shown.
    void ChooseItem(int position);
    void ChooseMenuEntry(int menu, int entry);
    // Opens a window of the main program by name, once.
    void ShowMenuForm(const QString& windowName);
    // The exit question of the menu bar's 離開; Yes ends the program.
    void ExitProgram();

protected:
    void showEvent(QShowEvent* e) override;
    void changeEvent(QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void run(int area, const orvane::MenuAction& action);
    void hoverItem(int index);
    void unhover();
    bool closingWithoutQuestion_ = false;
};

} // namespace mainpanel
