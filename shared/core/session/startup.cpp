#include "shared/core/session/startup.h"

#include "shared/core/session/commandline.h"
#include "shared/core/session/dsn.h"
#include "shared/core/exchange.h"
#include "shared/core/session/hooks.h"
#include "shared/core/session/menutable.h"
#include "shared/core/session/rights.h"
#include "shared/core/session/security.h"
#include "shared/core/session/settings.h"

#include "platform/db/db.h"
#include "platform/process/process.h"
#include "schema/version.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QWidget>
#include <memory>

namespace orvane {

QString ColorNumber(int red, int green, int blue)
{
    return QString::number(red + 256 * green + 65536 * blue);
}

void SetGridColors()
{
    GridColorBackdrop = ColorNumber(0, 192, 192);
    GridColorCells = ColorNumber(253, 254, 239);
    GridColorHeaderBack = ColorNumber(0, 0, 217);
    GridColorHeaderText = ColorNumber(255, 255, 255);
    GridColorSelBack = ColorNumber(62, 139, 255);
    GridColorSelText = ColorNumber(255, 255, 255);
    GridColorAccent = ColorNumber(255, 74, 74);
}

void InitGlobals(SignInContext& c, const QString& programFolder, const QString& argumentText, const QString& ticket)
{
    c.LoginAccepted = false;
    c.DbPassword = DbPasswordSetting(programFolder);
    const DsnSettings dsn = ReadDsnFile(programFolder);
    c.SiteKind = dsn.SiteKind;
    c.DataFolder = dsn.DataFolder;
    c.DatabaseServer = DatabaseServerSetting(programFolder);
    c.ConnectionString = BuildConnectionString(c.DbPassword, c.DataFolder, c.DatabaseServer);
    // A server that does not answer is waited for once: the steps that read the database
    // each connect, and each would wait as long again and show its own box. The connection
    // made here is kept for them when it succeeds.
    c.ServerFailure.clear();
    c.ServerFailureDetail.clear();
    if (!db::isFileDatabase(c.ConnectionString)) {
        try {
            db::Connection::open(c.ConnectionString);
        } catch (const db::Error& e) {
            c.ServerFailure = e.message();
            c.ServerFailureDetail = e.detail();
            c.LaunchAccepted = false;
            c.CurrentUser.clear();
            c.CurrentAdmin.clear();
            c.CurrentEmployeeCode.clear();
            return;
        }
    }
    ApplyCommandLine(c, argumentText, ticket);
    // Nobody to read rights for: no administrator yet, or a database that could not be read,
    // which the command line's step has said already; a second box would only repeat it.
    if (c.CurrentUser.isEmpty()) {
        c.AreaRight.fill(QString());
        c.DetailRights.fill(QString());
        return;
    }
    LoadUserRights(c);
}

void InitGlobals()
{
    InitGlobals(ctx, ProgramFolder(), LaunchArgumentText(), LaunchTicket());
    SetGridColors();
}

bool AnotherInstanceRunning()
{
    // The claim is held until the process ends.
    static proc::SingleInstance claim;
    return !claim.held() && !claim.acquire();
}

namespace {

// Why the settings of ini cannot be used as they stand, in the suite's words; empty when
// they can. A file the programs could not read would otherwise read as no setting at all,
// and a port that is no port would be blamed on the server.
QString settingsProblem(const QFileInfo& ini)
{
    const QString path = QDir::toNativeSeparators(ini.filePath());
    if (!ini.isReadable())
        return QStringLiteral("無法讀取設定檔 %1（權限不足），程式無法得知資料庫的設定。\r\n"
                              "這是伺服器上只供 %2 使用的程式；其他使用者請以 client/setup 安裝工作站，"
                              "或由管理者調整這個檔案的權限。")
            .arg(path, ini.owner().isEmpty() ? QStringLiteral("root") : ini.owner());
    QFile f(ini.filePath());
    if (f.open(QIODevice::ReadOnly)) {
        const QByteArray head = f.read(512);
        if (head.startsWith("\xff\xfe") || head.startsWith("\xfe\xff") || head.contains('\0'))
            return QStringLiteral("設定檔 %1 是以 Unicode（UTF-16）儲存的，程式讀不到其中的設定。\r\n"
                                  "請用記事本開啟它，「另存新檔」時把編碼選為 UTF-8，再執行程式。")
                .arg(path);
    }
    const DatabaseServerSettings server = DatabaseServerSetting(ini.path());
    if (server.used() && !server.Port.isEmpty()) {
        bool number = false;
        const int port = server.Port.toInt(&number);
        if (!number || port < 1 || port > 65535)
            return QStringLiteral("設定檔 %1 的 Port 設定「%2」不是 1 到 65535 之間的連接埠號碼，程式無法連上資料庫伺服器。\r\n"
                                  "請改正 [Database] 的 Port（資料庫伺服器通常是 5432），或把這一行刪除。")
                .arg(path, server.Port);
    }
    return QString();
}

} // namespace

bool RefusedUnusableSettings(const QString& programFolder, const QString& title)
{
    const QFileInfo ini(WithSeparator(programFolder) + QStringLiteral("Orvane.ini"));
    if (!ini.exists())
        return false;
    const QString problem = settingsProblem(ini);
    if (problem.isEmpty())
        return false;
    showMessage(problem, MessageIcon::Critical, title, {});
    return true;
}

bool RefusedUnreachableServer(const QString& title)
{
    if (ctx.ServerFailure.isEmpty())
        return false;
    showMessage(ctx.ServerFailure, MessageIcon::Critical, title, ctx.ServerFailureDetail);
    return true;
}

bool RefusedNewerDatabase(const QString& connectionString, const QString& title)
{
    int version = 0;
    try {
        version = schema::databaseVersion(db::Connection::open(connectionString));
    } catch (const db::Error&) {
        return false;
    }
    if (version <= schema::knownVersion())
        return false;
    showMessage(QStringLiteral("資料庫版本較新，請更新程式。"), MessageIcon::Critical, title, {});
    return true;
}

int StartBusinessProgram(const QString& programName, const std::function<QWidget*()>& makeMainWindow)
{
    InitGlobals();
    if (AnotherInstanceRunning())
        return 0;
    if (RefusedUnusableSettings(ProgramFolder(), programName))
        return 1;
    if (RefusedUnreachableServer(programName))
        return 1;
    if (RefusedNewerDatabase(ctx.ConnectionString, programName))
        return 1;
    if (!ctx.LaunchAccepted) {
        showMessage(QStringLiteral("引數錯誤"), MessageIcon::Critical, QStringLiteral("錯誤"), {});
        return 1;
    }
    // The ticket proves who the user is, not what the user may do: a program started from
    // a shell with the user's own ticket asks the right the menu would have asked.
    if (!RequireProgramStart(programName))
        return 1;
    QWidget* window = makeMainWindow();
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->show();
    if (windowShown)
        windowShown(window);
    return QApplication::exec();
}

int StartBusinessProgram(const std::function<QWidget*()>& makeMainWindow)
{
    return StartBusinessProgram(QCoreApplication::applicationName(), makeMainWindow);
}

} // namespace orvane
