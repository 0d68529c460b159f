#pragma once
// The main program's own windows that the menu opens, by their names (frm密碼設定,
// frm進度流程表 …). A window makes itself known with ORVANE_MENU_WINDOW in its source
// file; a menu entry whose window is not known opens nothing. Each window exists once:
// choosing it again while it is open brings it to the front.
#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

namespace mainpanel {

using WindowFactory = std::function<QWidget*()>;

// Makes a window known under its name; returns true so that it can initialise a static.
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

// Registers the window class Class (default-constructible, a QWidget) under its own name.
#define ORVANE_MENU_WINDOW(Class)                                                                 \
    static const bool orvaneMenuWindow_##Class [[maybe_unused]] = ::mainpanel::RegisterMenuWindow( \
        QString::fromUtf8(#Class), []() -> QWidget* { return new Class; })
