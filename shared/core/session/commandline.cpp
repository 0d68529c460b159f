/*
 * Passes the signed-in identity from one program to the next through the command line. RunProgram
 * builds the arguments from ctx and starts the program; there ParseCommandLine joins them again,
 * cuts out the values and has ApplyCommandLine check them against the ticket and the database.
 * Only a vouched line sets LaunchAccepted; otherwise LoadDefaultAdmin fills the context. The
 * connection string must be in the context before either path runs.
 */
#include "shared/core/session/commandline.h"

#include "shared/core/session/hooks.h"
#include "shared/core/session/security.h"
#include "shared/core/session/settings.h"

#include "platform/db/db.h"

#include "platform/process/process.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace orvane {
namespace {

// Positions count from 1, 0 for "not found", as the reading rule is stated.
qsizetype find(const QString& text, const char* marker)
{
    // indexOf gives -1 for a missing marker, which becomes 0.
    return text.indexOf(QLatin1String(marker)) + 1;
}

QString mid(const QString& text, qsizetype from1, qsizetype length = -1)
{
    // A length of -1 takes everything to the end of the text.
    return text.mid(from1 - 1, length);
}

} // namespace

CommandLineValues ParseCommandLine(const QString& argumentText)
{
    CommandLineValues v;
    const QString text = argumentText.trimmed();
    if (!text.contains(QLatin1String(kLaunchToken)))
        return v;
    v.tokenFound = true;
    const qsizetype a = find(text, "-AD="), n = find(text, "-NAME="), i = find(text, "-ID");
    // The 4 skips "-AD=" and the 1 leaves out the blank before the next marker. In "-qtz5081
    // -AD=Amy -NAME=Amy -ID=7" a is 10 and n is 18, so the value starts at 14 and is 18 - 14 - 1 =
    // 3 long. An empty value gives 0 and passes; a missing "-NAME=" gives a negative length and
    // ends the cutting.
    const qsizetype adminLength = n - (a + 4) - 1;
    if (adminLength < 0)
        return v;
    v.admin = mid(text, a + 4, adminLength);
    const qsizetype userLength = i - (n + 6) - 1;
    if (userLength < 0)
        return v;
    v.user = mid(text, n + 6, userLength);
    // The search was for "-ID" alone, but 4 characters are skipped to pass the "=" too; the code
    // runs to the end of the text.
    v.employeeCode = mid(text, i + 4);
    return v;
}

QString LaunchArgumentText()
{
    QStringList args = QCoreApplication::arguments();
    // The first argument is the program path, which is not part of the launch text.
    if (!args.isEmpty())
        args.removeFirst();
    return args.join(u' ');
}

bool AdministratorConfirmed(db::Connection& conn, const QString& admin, const QString& user)
{
    // Two different names are refused without a query, and so is an empty one.
    if (admin.isEmpty() || admin != user)
        return false;
    const db::Rows rows = conn.query(QStringLiteral(R"(select "管理者" from "使用者資料" where "使用者" = ?)"), {user});
    return !rows.empty() && TrimBlanks(rows.first().text(0)) == QLatin1String("Y");
}

void LoadDefaultAdmin(SignInContext& c)
{
    // Cleared before connecting, so a failed connection leaves no identity from earlier.
    c.CurrentUser.clear();
    c.CurrentAdmin.clear();
    c.CurrentEmployeeCode.clear();
    BusyScope busy;
    try {
        db::Connection conn = db::Connection::open(c.ConnectionString);
        const db::Rows admins = conn.query(QStringLiteral(R"(select "使用者" from "使用者資料" where "管理者" = 'Y')"));
        if (!admins.empty()) {
            c.CurrentUser = TrimBlanks(admins.first().text(0));
            c.CurrentAdmin = c.CurrentUser;
        }
        const db::Rows e = conn.query(QStringLiteral(R"(select "員工代號" from "員工資料" where "員工姓名" = ?)"),
                                      {c.CurrentUser});
        if (!e.empty())
            c.CurrentEmployeeCode = TrimBlanks(e.first().text(0));
    } catch (const db::Error& e) {
        showMessage(e.message(), MessageIcon::Critical, QStringLiteral("取得管理者名稱錯誤"), e.detail());
    }
}

void LoadDefaultAdmin()
{
    LoadDefaultAdmin(ctx);
}

void ApplyCommandLine(SignInContext& c, const QString& argumentText, const QString& ticket, const QDateTime& nowUtc)
{
    c.CurrentAdmin.clear();
    c.CurrentUser.clear();
    c.CurrentEmployeeCode.clear();
    c.LaunchAccepted = false;
    const CommandLineValues v = ParseCommandLine(argumentText);
    bool vouched = false;
    bool adminConfirmed = false;
    if (v.tokenFound) {
        try {
            db::Connection conn = db::Connection::open(c.ConnectionString);
            vouched = VerifyTicket(conn, ticket, v.user, nowUtc);
            // The administrator is looked up only for a vouched user. If this query throws,
            // vouched is already true, so the launch is accepted with an empty administrator name.
            adminConfirmed = vouched && AdministratorConfirmed(conn, v.admin, v.user);
        } catch (const db::Error&) {
            // Without the database the ticket cannot vouch for anybody; the rights loader
            // that follows reports the failure.
        }
    }
    if (!vouched) {
        LoadDefaultAdmin(c);
        return;
    }
    c.CurrentUser = v.user;
    c.CurrentEmployeeCode = v.employeeCode;
    c.CurrentAdmin = adminConfirmed ? v.admin : QString();
    c.LaunchAccepted = true;
}

void ParseCommandLine()
{
    ApplyCommandLine(ctx, LaunchArgumentText(), LaunchTicket());
}

QString ProgramPath(const QString& programFolder, const QString& fileName)
{
    // Empty for a name that holds a folder: a program name never leads out of the folder.
    return proc::programFile(fileName, programFolder);
}

LaunchCommand BuildLaunchArguments(const QString& programFolder, const QString& fileName, const QString& admin,
                                   const QString& user, const QString& employeeCode)
{
    // Each value is an argument of its own, and the reader joins them with one blank, the
    // character ParseCommandLine subtracts. The order of the markers must stay as it is for the
    // cutting to work.
    return {ProgramPath(programFolder, fileName),
            {QLatin1String(kLaunchToken), QStringLiteral("-AD=") + admin, QStringLiteral("-NAME=") + user,
             QStringLiteral("-ID=") + employeeCode}};
}

bool RunProgram(const QString& fileName)
{
    const LaunchCommand cmd =
        BuildLaunchArguments(ProgramFolder(), fileName, ctx.CurrentAdmin, ctx.CurrentUser, ctx.CurrentEmployeeCode);
    QString error;
    // An empty path means ProgramPath refused the name, so the message shows the name as the
    // caller gave it.
    if (cmd.program.isEmpty() || !QFileInfo(cmd.program).isFile())
        error = QStringLiteral("找不到檔案: ") + (cmd.program.isEmpty() ? fileName : cmd.program);
    else if (startProgram(cmd.program, cmd.arguments, &error))
        return true;
    showMessage(error, MessageIcon::Exclamation, QStringLiteral("錯誤"), {});
    return false;
}

} // namespace orvane
