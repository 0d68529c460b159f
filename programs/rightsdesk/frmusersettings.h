#pragma once
// The user editor frm使用者設定: the name, the password twice and the rights of the eleven
// areas of the rights catalogue. The list opens it modally for one add or one edit; it
// writes both rows of the user in one transaction.
#include "shared/core/records/conflict.h"
#include "shared/core/session/context.h"

#include <QDialog>
#include <QString>
#include <array>
#include <vector>

class QAction;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QToolBar;

namespace ui {
class KeyPreview;
}

namespace rightsdesk {

inline const QString kModeAdd = QStringLiteral("新增");
inline const QString kModeEdit = QStringLiteral("修改");

class frm使用者設定 : public QDialog {
public:
    // mode: kModeAdd or kModeEdit; selectedUser: the user to change (kModeEdit).
    frm使用者設定(const QString& mode, const QString& selectedUser, QWidget* parent = nullptr);

    QToolBar* Toolbar1;
    QAction* saveAction;
    QAction* exitAction;
    QComboBox* cbo使用者名稱;
    QLineEdit* txt密碼;
    QLineEdit* txt確認密碼;
    QLineEdit* txt管理者;
    QFrame* fra權限設定;
    // chk<area>權限 and the position boxes chk<area>(i), in catalogue order.
    std::array<QCheckBox*, orvane::kAreaCount> areaBoxes{};
    std::array<std::vector<QCheckBox*>, orvane::kAreaCount> positionBoxes;

    const QString& OpenedUserName() const { return openedUserName_; }

    void LoadEmployeeNames();
    void LoadUser();
    void TickAllRights();
    // 0 saved; 1 stopped by a check, the user's No or a duplicate name; 9 another error.
    int SaveUser();
    // F8 and the save button: the password check, then SaveUser; closes on 0.
    void SaveSequence();

protected:
    void showEvent(QShowEvent* e) override;

private:
    void buildRightsFrame();
    // The signed-in administrator opened his own row.
    bool ownAdministratorRow() const;

    QString mode_;
    QString selectedUser_;
    QString openedUserName_;
    orvane::StoredImage shown_; // the opened user as LoadUser read it
    bool firstActivation_ = true;
    ui::KeyPreview* keys_;
};

} // namespace rightsdesk
