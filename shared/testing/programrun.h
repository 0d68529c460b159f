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
    // A setting the next start gives the program besides the run's own.
    void setEnvironment(const QString& name, const QString& value) { extra_.insert(name, value); }
    // What the program wrote to stderr since the last call.
    QString errors() { return QString::fromUtf8(p.readAllStandardError()); }

    QProcess p;

private:
    const TempDataFolder& data_;
    QTemporaryDir runtime_;
    QProcessEnvironment extra_;
};

// The two start cases of every business program, each over a data folder of its own.
// Started without the launch token it shows "引數錯誤" and ends with 1.
void CheckRefusedWithoutToken(const QString& program);
// Started with the ticket of a user holding, in the menu area area ("製版作業" …), the area
// flag and the detail rights (`<area>權限`, `<area>細部`: the entry's position holds "1"),
// its window opens and the program keeps running.
void CheckTicketOpensWindow(const QString& program, const QString& area, const QString& detailRights);
// The same user without the entry's right (its position "0"): the shared start-up refuses
// with "你的權限無法使用該項功能!" and the program ends with 1.
void CheckRefusedWithoutRight(const QString& program, const QString& area, const QString& detailRights);

} // namespace testing
