#pragma once
// Starting a program of the suite as a process, as Mainpanel's menu starts it.
#include <QDir>
#include <QProcess>
#include <QString>
#include <QStringList>

namespace testing {

// Starts binDir/program offscreen with the arguments: its program folder (the file DSN)
// programFolder, lock files in runtimeFolder, and the ticket in ORVANE_TICKET (none when
// empty).
inline void startProgram(QProcess& p, const QString& binDir, const QString& program, const QStringList& args,
                         const QString& ticket, const QString& programFolder, const QString& runtimeFolder)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("ORVANE_PROGRAM_DIR", programFolder);
    env.insert("XDG_RUNTIME_DIR", runtimeFolder);
    env.remove("ORVANE_TICKET");
    if (!ticket.isEmpty())
        env.insert("ORVANE_TICKET", ticket);
    p.setProcessEnvironment(env);
    p.start(QDir(binDir).filePath(program), args);
}

} // namespace testing
