/*
 * Brings a business program up: fills the sign-in context and the list colours, ends a second
 * instance, then checks the launch and runs the event loop. The context is filled in a fixed
 * order, since the connection string is built from the password and data folder, and the command
 * line and rights steps work on what was filled before them.
 */
#include "startup.h"

#include "commandline.h"
#include "dsn.h"
#include "exchange.h"
#include "hooks.h"
#include "rights.h"
#include "security.h"
#include "settings.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <QStandardPaths>
#include <QWidget>
#include <memory>

namespace orvane {

// Red is the lowest byte and blue the highest: (0, 192, 192) gives 49152 + 12582912 = 12632064.
// Parts are not clamped, so one above 255 would spill into the next.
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
    c.ConnectionString = BuildConnectionString(c.DbPassword, c.DataFolder);
    ApplyCommandLine(c, argumentText, ticket);
    LoadUserRights(c);
}

void InitGlobals()
{
    InitGlobals(ctx, ProgramFolder(), LaunchArgumentText(), LaunchTicket());
    SetGridColors();
}

bool AnotherInstanceRunning()
{
    static std::unique_ptr<QLockFile> claim;
    if (claim)
        return false;
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty())
        folder = QDir::tempPath();
    const QByteArray program = QCoreApplication::applicationFilePath().toUtf8();
    // The hash of the full path keeps two installed copies apart, and the user name keeps users
    // apart in a shared temporary folder.
    const QString name = QFileInfo(QCoreApplication::applicationFilePath()).fileName() + u'-'
                         + qEnvironmentVariable("USER") + u'-'
                         + QString::fromLatin1(QCryptographicHash::hash(program, QCryptographicHash::Sha256).toHex().left(16))
                         + QStringLiteral(".lock");
    auto lock = std::make_unique<QLockFile>(WithSeparator(folder) + name);
    // Zero keeps age alone from making a lock stale; a program easily runs longer than the default
    // thirty seconds.
    lock->setStaleLockTime(0);
    if (!lock->tryLock(0))
        return true;
    // Held by the static, the lock outlives this call; as a local it would be released on return.
    claim = std::move(lock);
    return false;
}

int StartBusinessProgram(const std::function<QWidget*()>& makeMainWindow)
{
    InitGlobals();
    if (AnotherInstanceRunning())
        return 0;
    if (!ctx.LaunchAccepted) {
        showMessage(QStringLiteral("引數錯誤"), MessageIcon::Critical, QStringLiteral("錯誤"));
        return 1;
    }
    QWidget* window = makeMainWindow();
    // The window deletes itself on closing, so makeMainWindow must return one made with new.
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->show();
    return QApplication::exec();
}

} // namespace orvane
