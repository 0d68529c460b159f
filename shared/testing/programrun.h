#pragma once
// A program of the suite started as a real process over a test's data folder: on the
// offscreen platform, with lock files of its own (whatever else runs on the machine) and
// with the launch ticket given, or none.
#include "shared/testing/tempdata.h"

#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

namespace testing {

class ProgramRun {
public:
    explicit ProgramRun(const TempDataFolder& data) : data_(data) {}

    // program: the file name in the build's program folder ("Bankbook").
    void start(const QString& program, const QStringList& args, const QString& ticket);
    // What the program wrote to stderr since the last call.
    QString errors() { return QString::fromUtf8(p.readAllStandardError()); }

    QProcess p;

private:
    const TempDataFolder& data_;
    QTemporaryDir runtime_;
};

} // namespace testing
