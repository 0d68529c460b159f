/*
 * Builds a main window's toolbar: AddMainToolbar makes a fixed bar, and AddToolbarButtons fills it
 * from a table and returns the actions for the window to connect.
 */
#include "toolbarbuilder.h"

#include "platform/ui/fit.h"
#include "platform/ui/units.h"

#include <QAction>
#include <QActionGroup>
#include <QMainWindow>
#include <QSize>
#include <QString>
#include <QToolBar>

namespace orvane {

QToolBar* AddMainToolbar(QMainWindow* window)
{
    auto* bar = new QToolBar(window);
    bar->setObjectName(QStringLiteral("Toolbar1"));
    bar->setMovable(false);
    bar->setFloatable(false);
    // A right click would otherwise go on to the main window, whose own menu can hide the bar.
    bar->setContextMenuPolicy(Qt::PreventContextMenu);
    ShowPictures(bar);
    window->addToolBar(Qt::TopToolBarArea, bar);
    return bar;
}

void ShowPictures(QToolBar* bar)
{
    bar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    bar->setIconSize(QSize(ui::tw(360), ui::tw(360)));
}

QAction* AddPictureButton(QToolBar* bar, const QString& caption, QStyle::StandardPixmap icon)
{
    return bar->addAction(bar->style()->standardIcon(icon), caption);
}

QAction* OpensWindow(QAction* action)
{
    ui::markOpensWindow(action);
    return action;
}

std::vector<QAction*> AddToolbarButtons(QMainWindow* window, QToolBar* bar, std::span<const ToolbarButton> buttons,
                                        QActionGroup* modes)
{
    std::vector<QAction*> actions;
    for (const ToolbarButton& b : buttons) {
        // An entry without a key is a separator and gives no action, so positions in the result
        // can differ from the table's: button, separator, button returns two actions, the second
        // from the third entry.
        if (!b.key) {
            bar->addSeparator();
            continue;
        }
        auto* a = new QAction(window->style()->standardIcon(b.icon), QString::fromUtf16(b.caption), window);
        a->setObjectName(QString::fromLatin1(b.key));
        a->setToolTip(QString::fromUtf16(b.toolTip));
        // Without a group a mode entry stays a plain button that cannot be checked.
        if (b.mode && modes) {
            a->setCheckable(true);
            modes->addAction(a);
        }
        if (b.opensWindow)
            OpensWindow(a);
        bar->addAction(a);
        actions.push_back(a);
    }
    return actions;
}

} // namespace orvane
