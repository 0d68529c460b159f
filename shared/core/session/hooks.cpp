/*
 * Holds the default functions behind the hooks and counts the open BusyScopes, so that nested
 * operations report busy once at the start and once at the end.
 */
#include "shared/core/session/hooks.h"

#include "platform/process/process.h"

#include <QProcess>
#include <cstdio>

namespace orvane {

MessageHook showMessage = [](const QString& text, MessageIcon, const QString& title, const QString&) {
    std::fprintf(stderr, "%s: %s\n", qPrintable(title), qPrintable(text));
};

std::function<void(bool)> busyHook;

namespace {
int busyDepth = 0;
}

BusyScope::BusyScope()
{
    // The test sees the depth before the increment: an inner scope finds 1 or more and stays
    // silent.
    if (busyDepth++ == 0 && busyHook)
        busyHook(true);
}

BusyScope::~BusyScope()
{
    if (--busyDepth == 0 && busyHook)
        busyHook(false);
}

// Started programs inherit this process's environment, the launch ticket included.
StartProgramHook startProgram = [](const QString& program, const QStringList& arguments, QString* error) {
    const proc::Started started = proc::startDetached(program, arguments);
    if (!started && error)
        *error = started.error;
    return started.ok;
};

std::function<void(QWidget*)> windowShown;

} // namespace orvane
