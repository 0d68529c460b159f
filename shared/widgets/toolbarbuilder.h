#pragma once
// Toolbar1 of the suite's main windows: fixed at the top, no context menu, the captions
// under icons of 360 twips, its buttons put from a table in order.
#include <QStyle>

#include <initializer_list>
#include <span>
#include <utility>
#include <vector>

class QAction;
class QActionGroup;
class QMainWindow;
class QString;
class QToolBar;

namespace orvane {

// One entry of a toolbar; a null key is a separator.
struct ToolbarButton {
    const char* key;           // the action's object name
    const char16_t* caption;
    const char16_t* toolTip;
    QStyle::StandardPixmap icon;
    bool mode = false;         // checkable, one of the window's exclusive mode buttons
    bool opensWindow = false;  // only opens a secondary window (ui::markOpensWindow)
};

// Adds Toolbar1 to the top of window.
QToolBar* AddMainToolbar(QMainWindow* window);

// A toolbar drawn as Toolbar1 is: each caption under its picture of 360 twips.
void ShowPictures(QToolBar* bar);

// Adds a button with the window style's standard picture to the end of bar.
QAction* AddPictureButton(QToolBar* bar, const QString& caption, QStyle::StandardPixmap icon);

// Marks a button whose press only opens a secondary window (the self-check presses it,
// platform/ui/fit.h); gives it back.
QAction* OpensWindow(QAction* action);

// Puts the buttons on bar after what it holds, each action owned by window with the
// window style's standard icon; the mode buttons join modes. Gives the actions in order,
// the separators left out. Their clicks are the caller's to connect.
std::vector<QAction*> AddToolbarButtons(QMainWindow* window, QToolBar* bar, std::span<const ToolbarButton> buttons,
                                        QActionGroup* modes = nullptr);

} // namespace orvane
