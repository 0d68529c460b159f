#pragma once
// The refresh of a workstation's program folder from the data folder: every program file
// lying directly in the data folder (the launcher's own file excepted) and every file of
// its pic/ folder, regular files only. Each file is first staged in a staging folder of the
// refresh's own inside the program folder, with the source's modification time and the
// program folder's own modes (a program executable for its owner, nothing writable by
// everyone, whatever the share says); only when all are staged are they put in place
// under their own names, Mainpanel last. A refresh that fails part-way therefore leaves
// the old local Mainpanel, and the next start refreshes again.
#include <QString>
#include <functional>

class QFileInfo;

namespace deploy {

// The program-file test of a Windows build: the name ends in "exe" (case-sensitive, with
// or without a dot before it) and is not the launcher's "Orvane.exe".
bool IsWindowsProgramName(const QString& name);
// Whether a file of the data folder is a program to copy: on Windows by its name, here a
// regular file that begins with the ELF signature (names carry no ".exe", and the
// executable bit is unreliable on shared folders) and is not the launcher itself.
bool IsProgramFile(const QFileInfo& file);

// Whether the data folder's Mainpanel is strictly newer than the local one, at whole
// seconds; false whenever either cannot be read.
bool DataFolderIsNewer(const QString& dataFolder, const QString& localFolder);

struct RefreshOutcome {
    bool ok = false;
    QString failure; // what failed, for the log; the user sees the one four-line message
};

// Copies into localFolder as described above; progress gets each file's name before it is
// staged. Folders are plain paths (a trailing separator does not matter).
RefreshOutcome RefreshPrograms(const QString& dataFolder, const QString& localFolder,
                               const std::function<void(const QString&)>& progress = {});

// A program running from localFolder, other than a launcher, as "<file> (process <id>)";
// empty when none is (only processes of this user can be seen). Linux only: Windows
// refuses to replace a running program's file by itself.
QString ProgramRunningFrom(const QString& localFolder);

// The message of a failed refresh: four lines, CR LF between them.
QString RefreshFailedText();

} // namespace deploy
