/*
 * Finds a desktop calculator, starts it detached and keeps its process id in pid_, by which a
 * later click learns that one is still open. click() asks running() first, then takes the first
 * entry of command() as the program and the rest as its arguments.
 */
#include "calculator.h"

#include "shared/core/session/settings.h"

#include "platform/process/process.h"

#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

#include <cerrno>
#include <csignal>

namespace quotedesk {

QStringList Calculator::command(const QString& programFolder)
{
    const QString set = orvane::OutsideProgramSetting(programFolder, QStringLiteral("Calculator"));
    // A set program rules out the list below: if it is neither found on PATH nor executable as a
    // file, the result is empty.
    if (!set.isEmpty()) {
        QStringList parts = QProcess::splitCommand(set);
        if (!parts.isEmpty()) {
            const QString found = QStandardPaths::findExecutable(parts.first());
            if (!found.isEmpty())
                parts.first() = found;
            else if (!QFileInfo(parts.first()).isExecutable())
                return {};
        }
        return parts;
    }
    for (const char* name : {"gnome-calculator", "kcalc", "mate-calc", "galculator", "xcalc"}) {
        const QString found = QStandardPaths::findExecutable(QString::fromLatin1(name));
        if (!found.isEmpty())
            return {found};
    }
    return {};
}

bool Calculator::running() const
{
    // kill reads 0 and negative ids as process groups, so they must not reach it.
    if (pid_ <= 0)
        return false;
    // The detached process is nobody's child here: signal 0 only asks whether it lives.
    return ::kill(pid_t(pid_), 0) == 0 || errno == EPERM;
}

bool Calculator::click(const QString& programFolder)
{
    if (running())
        return false;
    QStringList cmd = command(programFolder);
    if (cmd.isEmpty())
        return false;
    const QString program = cmd.takeFirst();
    const proc::Started s = proc::startDetached(program, cmd);
    if (!s)
        return false;
    pid_ = s.pid;
    return true;
}

} // namespace quotedesk
