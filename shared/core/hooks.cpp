/*
 * Gives the core its default hooks: messages go to stderr, programs start detached, and nested
 * busy scopes reach busyHook as one on and one off.
 */
#include "hooks.h"

#include <QProcess>
#include <cstdio>

namespace orvane {

MessageHook showMessage = [](const QString& text, MessageIcon, const QString& title) {
    std::fprintf(stderr, "%s: %s\n", qPrintable(title), qPrintable(text));
};

std::function<void(bool)> busyHook;

namespace {
int busyDepth = 0;
}

BusyScope::BusyScope()
{
    // Nested scopes count 0, 1, 2, 1, 0, so the inner one calls nothing.
    if (busyDepth++ == 0 && busyHook)
        busyHook(true);
}

BusyScope::~BusyScope()
{
    if (--busyDepth == 0 && busyHook)
        busyHook(false);
}

StartProgramHook startProgram = [](const QString& program, const QStringList& arguments, QString* error) {
    QProcess p;
    p.setProgram(program);
    p.setArguments(arguments);
    if (p.startDetached())
        return true;
    if (error)
        *error = p.errorString();
    return false;
};

} // namespace orvane
