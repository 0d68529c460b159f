#pragma once
// The main program's own windows that the menu opens, by their names (frm密碼設定,
// frm進度流程表 …): the windows the manifests name (shared/core/session/manifest.h), each
// defined with ORVANE_MENU_WINDOW in its source file. A named window whose source the
// build leaves out does not link. Each window exists once: choosing it again while it is
// open brings it to the front.
#include <QString>
#include <QStringList>
#include <functional>
#include <type_traits>

class QWidget;

namespace mainpanel {

using WindowFactory = std::function<QWidget*()>;

// Makes a window known under its name, or replaces the way it is made (tests).
bool RegisterMenuWindow(const QString& name, WindowFactory factory);
bool IsMenuWindowKnown(const QString& name);
QStringList KnownMenuWindows();

// The open window of that name, or nullptr.
QWidget* OpenMenuWindow(const QString& name);

// Shows the window of that name modeless, creating it when it is not open, or brings the
// open one forward. Returns it; nullptr when the name is not known. The window is a
// top-level window of its own that is deleted when it closes, so that the next opening
// reads its data afresh and it outlives the menu window.
QWidget* ShowNamedWindow(const QString& name);

} // namespace mainpanel

// Defines how the menu makes the window class Class (default-constructible, a QWidget, a
// window the manifests name): the registry's table refers to this function by the class's
// name, so that a window named there and compiled nowhere is a link error.
#define ORVANE_MENU_WINDOW(Class)                                                  \
    extern "C" QWidget* orvaneMenuWindow_##Class();                                \
    extern "C" QWidget* orvaneMenuWindow_##Class() { return new Class; }           \
    static_assert(std::is_base_of_v<QWidget, Class>, #Class " is no window")
