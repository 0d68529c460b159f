#pragma once
// The operation passwords of 密碼檔: opening these settings, saving an edited job and
// pricing a job. The table keeps one row. Passwords are stored as hashes, so the window
// cannot show them: a box of a password that is set stays empty and says so, and a box the
// user leaves untouched keeps its password; what is typed replaces it, and a box erased
// (typed empty, or Delete or Backspace in the empty box) removes it.
#include "shared/settingsform/settingsform.h"

#include <QLineEdit>

#include <array>

class QLabel;

namespace mainpanel {

class frm密碼設定 : public orvane::SettingsForm {
public:
    explicit frm密碼設定(QWidget* parent = nullptr);

    std::array<QLabel*, 4> Label1;
    QLineEdit* txt密碼設定;
    QLineEdit* txt製版儲存;
    QLineEdit* txt批價;
    QLabel* Picture1;

    void LoadPasswordSettings();
    // Returns whether the row was written.
    bool SavePasswordSettings();

    void load() override { LoadPasswordSettings(); }
    void save() override { SavePasswordSettings(); }
    QWidget* firstBox() const override { return txt密碼設定; }

private:
    std::array<QLineEdit*, 3> boxes() const;   // in the column order of kOperationPasswordColumns
    void showStored();
    std::array<QString, 3> stored_;            // the values of the row as read (hashes or empty)
};

} // namespace mainpanel
