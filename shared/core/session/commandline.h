#pragma once
// The launch command line with which one program of the suite starts another:
//   <program> -qtz5081 -AD=<administrator> -NAME=<user> -ID=<employee code>
// and its reading in the started program.
#include "shared/core/session/context.h"

#include <QDateTime>
#include <QStringList>

namespace db {
class Connection;
}

namespace orvane {

// The launch token, the same in every program of the suite.
inline constexpr char kLaunchToken[] = "-qtz5081";

struct CommandLineValues {
    bool tokenFound = false;
    QString admin;
    QString user;
    QString employeeCode;
};

// Cuts an argument text: the token anywhere (letter case counts), then the values between
// the markers "-AD=", "-NAME=" and "-ID", each found first from the start. A value that
// cannot be cut (a marker missing or out of order) stays empty with all after it.
CommandLineValues ParseCommandLine(const QString& argumentText);

// The program's argument text: its arguments after the program path, joined by blanks.
QString LaunchArgumentText();

// Whether admin names the user and that user's 管理者 is "Y". Throws db::Error.
bool AdministratorConfirmed(db::Connection& conn, const QString& admin, const QString& user);

// Makes the first administrator of 使用者資料 the current user of c, with the employee code
// of that name, on an own connection; a failure is shown titled "取得管理者名稱錯誤".
void LoadDefaultAdmin(SignInContext& c);
void LoadDefaultAdmin();

// Reads the argument text into c: without the token, or when the ticket does not vouch for
// the user of the line, as a program started without the token (LoadDefaultAdmin,
// LaunchAccepted false); otherwise the three values, the administrator name only when
// confirmed, and LaunchAccepted.
void ApplyCommandLine(SignInContext& c, const QString& argumentText, const QString& ticket,
                      const QDateTime& nowUtc = QDateTime::currentDateTimeUtc());
// For this program: its own argument text and the ticket of its environment.
void ParseCommandLine();

struct LaunchCommand {
    QString program;
    QStringList arguments;
};

// The program file a caller names: "Phrasebook.EXE" is <program folder>/Phrasebook here.
QString ProgramPath(const QString& programFolder, const QString& fileName);
// The program and the arguments that start it for the given identity; the arguments,
// joined by blanks, are the argument text the started program reads.
LaunchCommand BuildLaunchArguments(const QString& programFolder, const QString& fileName, const QString& admin,
                                   const QString& user, const QString& employeeCode);

// Starts a program of the program folder with the current user's launch command line; the
// caller goes on at once. A program that cannot be started is reported titled "錯誤".
// Returns whether it started.
bool RunProgram(const QString& fileName);

} // namespace orvane
