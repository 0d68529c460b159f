#pragma once
// The start-up every program runs first, and the entry of the business programs.
#include "shared/core/session/context.h"

#include <functional>

class QWidget;

namespace orvane {

// The seven list colours as decimal colour numbers, in the order of the exchange globals.
void SetGridColors();
// red + 256 × green + 65536 × blue, as text.
QString ColorNumber(int red, int green, int blue);

// The start-up over a context: database password setting, file DSN of the program folder,
// connection string, command line (with its ticket), rights. No step stops the sequence,
// but a database server that cannot be connected to leaves the command line and the
// rights unread, its failure kept in ServerFailure.
void InitGlobals(SignInContext& c, const QString& programFolder, const QString& argumentText, const QString& ticket);
// For this process: ctx, its program folder, arguments and ticket; then the list colours.
void InitGlobals();

// Whether another instance of this program file runs for this user on this machine. The
// first caller keeps the claim until the process ends.
bool AnotherInstanceRunning();

// Whether Orvane.ini lies in the program folder but cannot be used as it stands: this user
// may not read it (the server's own copy, readable by root only), it was saved as UTF-16
// (Notepad's "Unicode"), or its Port is no port. Then that is said under title, naming the
// file and the setting, and the program is to end, rather than starting on the data
// folder's file it would otherwise fall back to or blaming the server.
bool RefusedUnusableSettings(const QString& programFolder, const QString& title);

// Whether the start-up (InitGlobals) could not connect to the database server: then why is
// shown under title, once, and the program is to end rather than try each of its steps.
bool RefusedUnreachableServer(const QString& title);

// Whether the database is of a newer version than the one this program knows (a newer
// suite has migrated it): then "資料庫版本較新，請更新程式。" is shown under title, the
// program's own, and the program is to end. A database that cannot be read is not refused
// here: what is wrong with it shows where the program reads it.
bool RefusedNewerDatabase(const QString& connectionString, const QString& title);

// The entry of a business program: InitGlobals; a second instance ends at once without a
// message; an Orvane.ini that cannot be used is refused (RefusedUnusableSettings), then a server that could
// not be connected to (RefusedUnreachableServer); a database of a newer version is refused (RefusedNewerDatabase) and the program
// ends; a launch not accepted shows "引數錯誤" (title "錯誤") and ends; a user the menu
// would not let start the program (its menu entries, RequireProgramStart) is refused as
// the menu refuses and the program ends; otherwise the main window that makeMainWindow
// creates is shown modeless and the event loop runs until it closes. Returns the process
// exit code.
int StartBusinessProgram(const QString& programName, const std::function<QWidget*()>& makeMainWindow);
// The same for the program named by the application name.
int StartBusinessProgram(const std::function<QWidget*()>& makeMainWindow);

} // namespace orvane
