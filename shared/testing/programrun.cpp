#include "shared/testing/programrun.h"

#include <QDir>

namespace testing {

void ProgramRun::start(const QString& program, const QStringList& args, const QString& ticket)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("ORVANE_PROGRAM_DIR"), data_.programFolder());
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime_.path());
    env.remove(QStringLiteral("ORVANE_TICKET"));
    if (!ticket.isEmpty())
        env.insert(QStringLiteral("ORVANE_TICKET"), ticket);
    p.setProcessEnvironment(env);
    // The tests run with ORVANE_PROGRAM_DIR naming the build's program folder.
    const QString bin = qEnvironmentVariable("ORVANE_PROGRAM_DIR", QStringLiteral(QT_TESTCASE_BUILDDIR "/bin"));
    p.start(QDir(bin).filePath(program), args);
}

} // namespace testing
