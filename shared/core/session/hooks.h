#pragma once
// What the foundation needs from the window layer, as replaceable functions. The core
// never opens a window itself; start-up connects these to the user interface.
#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

namespace orvane {

enum class MessageIcon { Critical, Exclamation, Information };

// A message box with an OK button; detail is what it shows behind its details button (a
// database error's engine text), usually empty. Default: writes "title: text" to stderr.
using MessageHook =
    std::function<void(const QString& text, MessageIcon icon, const QString& title, const QString& detail)>;
extern MessageHook showMessage;

// Called with true when a database operation starts and false when it ends (outermost
// only): the window layer shows the wait cursor and keeps input away meanwhile, so that
// no second key press is taken halfway through the first. Default: nothing.
extern std::function<void(bool busy)> busyHook;

class BusyScope {
public:
    BusyScope();
    ~BusyScope();
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;
};

// Starts a program detached with an argument list. Returns false with a description in
// *error when it cannot be started. Default: QProcess::startDetached.
using StartProgramHook = std::function<bool(const QString& program, const QStringList& arguments, QString* error)>;
extern StartProgramHook startProgram;

// Called with a program's main window once it shows. Default: nothing.
extern std::function<void(QWidget* window)> windowShown;

} // namespace orvane
