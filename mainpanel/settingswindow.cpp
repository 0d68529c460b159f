/*
 * Builds the frame shared by windows that edit one set of data: a toolbar, a status bar, key
 * handling and an empty central widget whose boxes sit at fixed positions. A subclass supplies
 * load(), save() and firstBox(). The base calls load() from the first show event and save() from
 * the button or F8, so the boxes that load() fills have to exist before the window is first shown.
 */
#include "settingswindow.h"

#include "platform/ui/fonts.h"
#include "platform/ui/keys.h"
#include "shared/core/fields.h"
#include "shared/recordform/fieldops.h"

#include <QAction>
#include <QLineEdit>
#include <QStatusBar>
#include <QStyle>
#include <QToolBar>

namespace mainpanel {

SettingsWindow::SettingsWindow(const QString& name, const QString& title, const QStringList& buttons,
                               QWidget* parent)
    : QMainWindow(parent)
{
    setObjectName(name);
    setWindowTitle(title);
    setFont(ui::font(QStringLiteral("新細明體"), 11));
    setCentralWidget(new QWidget(this));

    Toolbar1 = new QToolBar(this);
    Toolbar1->setObjectName(QStringLiteral("Toolbar1"));
    Toolbar1->setMovable(false);
    Toolbar1->setFloatable(false);
    Toolbar1->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    Toolbar1->toggleViewAction()->setVisible(false);
    addToolBar(Qt::TopToolBarArea, Toolbar1);
    // The list must hold "save" and one other key: whatever is not "save" becomes the exit action,
    // and the connects after the loop use both pointers.
    for (const QString& key : buttons) {
        const bool isSave = key == QLatin1String("save");
        QAction* a = Toolbar1->addAction(
            style()->standardIcon(isSave ? QStyle::SP_DialogSaveButton : QStyle::SP_DialogCloseButton),
            isSave ? QStringLiteral("儲存") : QStringLiteral("離開"));
        a->setObjectName(key);
        a->setToolTip(isSave ? QStringLiteral("儲存(F8)") : QStringLiteral("離開(ESC)"));
        (isSave ? saveAction : exitAction) = a;
    }
    QObject::connect(saveAction, &QAction::triggered, this, [this] { save(); });
    QObject::connect(exitAction, &QAction::triggered, this, [this] { close(); });

    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->setSizeGripEnabled(false);
    setStatusBar(StatusBar1);

    keys_ = new ui::KeyPreview(this);
    keys_->setEnterAsTab(true);
    keys_->onKeyDown = [this](ui::KeyDown& k) {
        if (k.key == Qt::Key_F8 && k.modifiers == Qt::NoModifier) {
            k.consumed = true;
            save();
        } else if (k.key == Qt::Key_Escape) {
            k.consumed = true;
            close();
        }
    };
}

QLineEdit* SettingsWindow::addBox(const QString& name, QRect geometry)
{
    auto* e = new QLineEdit(centralWidget());
    e->setObjectName(name);
    e->setGeometry(geometry);
    orvane::fields::selectAllOnFocus(e);
    return e;
}

void SettingsWindow::showEvent(QShowEvent* e)
{
    QMainWindow::showEvent(e);
    if (!firstActivation_)
        return;
    // Cleared before load(), so that a show event arriving while load() runs does not read the
    // data a second time.
    firstActivation_ = false;
    orvane::CenterForm(this);
    setEnabled(false);
    load();
    setEnabled(true);
    // Comes after the window is enabled again, since Qt gives no focus to a disabled widget. A
    // null firstBox() leaves the focus alone.
    if (QLineEdit* first = firstBox()) {
        first->setFocus();
        first->selectAll();
    }
}

} // namespace mainpanel
