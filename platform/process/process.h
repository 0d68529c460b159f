#pragma once
// Starting the suite's programs as processes of their own, and one instance per program.
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <memory>

class QLockFile;

namespace proc {

struct Started {
    bool ok = false;
    qint64 pid = 0;
    QString error;  // that it could not be started and why, as the user is told
    QString detail; // the system's own text, when it gave one
    explicit operator bool() const { return ok; }
};

// Starts program with an argument list (each argument reaches the program as it stands,
// blanks and quotes included; no command line is ever assembled and split again) and the
// given environment, detached: the caller goes on at once and the started program lives on
// after it. The program opens its window normally and takes the focus.
Started startDetached(const QString& program, const QStringList& arguments,
                      const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment(),
                      const QString& workingDirectory = QString());

// The folder of the suite's programs: ORVANE_PROGRAM_DIR when set, else this program's.
QString programFolder();

// The file of a program of the suite named as the programs name each other
// ("Phrasebook.EXE"): <program folder>/Phrasebook, with ".exe" on Windows. Empty for a
// name that holds a folder (a name never leads out of the program folder).
QString programFile(const QString& name, const QString& folder = programFolder());

// One running instance per program file and user, held by a lock file in the user's
// runtime folder. The lock goes with the process, also when it crashes.
class SingleInstance {
public:
    // programFile: the program whose instances are counted; this program by default.
    explicit SingleInstance(const QString& programFile = QString());
    ~SingleInstance();
    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;

    // True when no other instance runs; this process then holds the claim until it ends
    // (or this object goes). False while another one holds it.
    bool acquire();
    bool held() const;
    QString lockPath() const { return path_; }

private:
    QString path_;
    std::unique_ptr<QLockFile> lock_;
};

} // namespace proc
