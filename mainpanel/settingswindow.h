#pragma once
// The small settings windows of the main menu (operation passwords, payroll item
// captions): a toolbar with save and exit, a status bar, F8 saves, Esc closes, Enter moves
// on as Tab does, and the data is read once, at the first activation, with the window
// disabled meanwhile.
#include <QMainWindow>
#include <QStringList>

class QAction;
class QLineEdit;
class QStatusBar;
class QToolBar;

namespace ui {
class KeyPreview;
}

namespace mainpanel {

class SettingsWindow : public QMainWindow {
public:
    // buttons: the toolbar's keys in their order, "save" and "exit".
    SettingsWindow(const QString& name, const QString& title, const QStringList& buttons, QWidget* parent = nullptr);

    QToolBar* Toolbar1;
    QStatusBar* StatusBar1;
    QAction* saveAction;
    QAction* exitAction;

    // The read and the save of the window's data.
    virtual void load() = 0;
    virtual void save() = 0;
    // The box that has the focus after the read.
    virtual QLineEdit* firstBox() const = 0;

protected:
    void showEvent(QShowEvent* e) override;
    // A text box of the window: masked or not, with the focus selecting its text.
    QLineEdit* addBox(const QString& name, QRect geometry);

    ui::KeyPreview* keys_;

private:
    bool firstActivation_ = true;
};

} // namespace mainpanel
