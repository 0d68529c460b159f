#pragma once
// The launcher's one pass: the single-instance test, the file DSN, on a workstation the
// comparison of the two Mainpanel files and perhaps the refresh, then Mainpanel started
// without arguments. It has no window of its own and opens no database.
#include <QString>

namespace deploy {

// Whether a refresh is due: a workstation ("Site=C", exactly) whose data folder holds a
// newer Mainpanel. Any failure of the comparison is silent: no refresh.
bool RefreshDue(const QString& programFolder);

// Shows the refresh window; false when the refresh failed (its message has been shown).
bool RefreshWorkstation(const QString& dataFolder, const QString& localFolder);

// Starts programFolder's Mainpanel with no arguments; a failure is shown ("發生錯誤").
bool LaunchMainpanel(const QString& programFolder);

// The whole launcher; the process exit code.
int StartLauncher();

} // namespace deploy
