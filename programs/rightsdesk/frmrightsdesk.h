#pragma once
// Rightsdesk's main window frmRightsdesk: every user with the administrator mark and the
// eleven area flags, read-only; an administrator adds, changes and deletes users, adding and
// changing through the user editor.
#include "platform/db/db.h"

#include <QMainWindow>

class QAction;
class QLabel;
class QToolBar;

namespace grid {
class SheetGrid;
}
namespace ui {
class KeyPreview;
}

namespace rightsdesk {

class frmRightsdesk : public QMainWindow {
public:
    explicit frmRightsdesk(QWidget* parent = nullptr);

    QToolBar* Toolbar1;
    grid::SheetGrid* fml資料;
    QLabel* lbl查詢名稱;
    QAction* button(const QString& key) const;

    int LoadUsers();        // DataStatus: Done, or Failed after the error was shown
    void FillUserList();
    void Reload();
    void AddUser();
    void EditUser();
    void DeleteSequence();
    // false: the delete was called off at another workstation's change (取消), the list
    // stays as shown; true: the list is to be read again.
    bool DeleteUser();
    int HighlightedRow() const { return highlightedRow_; }

protected:
    void showEvent(QShowEvent* e) override;

private:
    void setBusy(bool busy);
    void selectionChanged();
    QString currentUserName() const;

    QList<QStringList> userRows_;
    db::Rows shownUsers_; // the rows userRows_ came from: what a delete compares
    int highlightedRow_ = 1;
    bool firstActivation_ = true;
    ui::KeyPreview* keys_;
};

} // namespace rightsdesk
