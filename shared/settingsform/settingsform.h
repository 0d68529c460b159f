#pragma once
// The small settings windows of the suite: a toolbar with save and exit, a status bar, F8
// saves, Esc and the close box close without a question, Enter moves on as Tab does, and
// the data is read once, at the first activation, with the window disabled meanwhile.
//
// SingleRowForm is the common case: the window keeps the one row of a table without key
// (the first row a plain selection returns), one box per column; the save changes that row
// in place, or adds it to an empty table, in one transaction.
#include "shared/core/records/singlerow.h"

#include <QMainWindow>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

class QAction;
class QLineEdit;
class QStatusBar;
class QToolBar;

namespace db {
class Connection;
}

namespace ui {
class KeyPreview;
struct KeyDown;
}

namespace orvane {

class SettingsForm : public QMainWindow {
public:
    // buttons: the toolbar's keys in their order, "save" and "exit".
    SettingsForm(const QString& name, const QString& title, const QStringList& buttons, QWidget* parent = nullptr);

    QToolBar* Toolbar1;
    QStatusBar* StatusBar1;
    QAction* saveAction;
    QAction* exitAction;

    // The read and the save of the window's data.
    virtual void load() = 0;
    virtual void save() = 0;
    // The box that has the focus after the read.
    virtual QWidget* firstBox() const = 0;

protected:
    void showEvent(QShowEvent* e) override;
    // Every key of the window before its controls see it: F8 saves, Esc closes.
    virtual void keyDown(ui::KeyDown& k);
    // A text box of the window (in the central widget unless another parent is given),
    // its focus selecting its text.
    QLineEdit* addBox(const QString& name, QRect geometry, QWidget* parent = nullptr);
    // The save's frame: write runs on an own connection under the hourglass; then
    // "資料儲存完畢!" (title 資料儲存), or a failure's description titled "儲存錯誤".
    // Returns whether it was written.
    bool saveReported(const std::function<void(db::Connection&)>& write);
    // The status bar's two panels: "系統日期" and today's date (lbl系統日期).
    void addDatePanels();

    ui::KeyPreview* keys_;

private:
    bool firstActivation_ = true;
};

class SingleRowForm : public SettingsForm {
public:
    // readErrorTitle: the title of a failed read ("取得<table>錯誤").
    SingleRowForm(const QString& name, const QString& title, SingleRowTable table, QString readErrorTitle,
                  QWidget* parent = nullptr);

    // Fills the boxes from the row; a failure is shown under the read error's title and
    // leaves the boxes as they are.
    void LoadRow();
    // Writes the boxes into the row and says "資料儲存完畢!" (title 資料儲存); a failure is
    // shown titled "儲存錯誤" and leaves the row as it was. Returns whether it was written.
    bool SaveRow();

    void load() override { LoadRow(); }
    void save() override { SaveRow(); }
    QWidget* firstBox() const override;

protected:
    // The next column of the table, in a text box that holds at most byteLimit Big5 bytes:
    // typing stops there and what the row holds is shown cut to it; saved without the
    // blanks around it.
    QLineEdit* addField(const QString& boxName, QRect geometry, int byteLimit, QWidget* parent = nullptr);
    // The next column through its own reading and writing of a control.
    void addColumn(QWidget* control, std::function<QString()> get, std::function<void(const QString&)> set);

private:
    struct Column {
        QWidget* control;
        std::function<QString()> get;
        std::function<void(const QString&)> set;
    };
    SingleRowTable table_;
    QString readErrorTitle_;
    std::vector<Column> columns_;
};

} // namespace orvane
