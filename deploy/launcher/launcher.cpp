/*
 * Starts the main program, first bringing a workstation's local copy up to date when the data
 * folder holds something newer. StartLauncher runs the steps in order and turns their results into
 * the exit code: 0 for success or a launcher already running, 1 for a failure the user has been
 * told about.
 */
#include "launcher.h"

#include "refresh.h"
#include "refreshwindow.h"

#include "shared/core/session/dsn.h"

#include "platform/process/process.h"
#include "platform/ui/msgbox.h"

#include <QApplication>
#include <QDialog>

namespace deploy {

bool RefreshDue(const QString& programFolder)
{
    const orvane::DsnSettings dsn = orvane::ReadDsnFile(programFolder);
    // The folders are compared only for site kind "C"; for other kinds the && stops before that.
    return dsn.SiteKind == QLatin1String("C") && DataFolderIsNewer(dsn.DataFolder, programFolder);
}

bool RefreshWorkstation(const QString& dataFolder, const QString& localFolder)
{
    frm更新軟體版本 w(dataFolder, localFolder);
    // It asks nothing: shown modally straight away (also on the offscreen platform).
    w.exec();
    if (w.outcome().ok)
        return true;
    ui::msgBox(RefreshFailedText(), ui::Critical, QStringLiteral("發生錯誤"));
    return false;
}

bool LaunchMainpanel(const QString& programFolder)
{
    const proc::Started s = proc::startDetached(proc::programFile(QStringLiteral("Mainpanel.exe"), programFolder), {});
    if (s.ok)
        return true;
    // A wait cursor still set would otherwise lie over the box.
    QApplication::restoreOverrideCursor();
    ui::msgBox(s.error, ui::Exclamation, QStringLiteral("發生錯誤"), s.detail);
    return false;
}

int StartLauncher()
{
    // Kept as a local of the whole function, so it lasts through refresh and launch.
    proc::SingleInstance instance(QCoreApplication::applicationFilePath());
    if (!instance.acquire())
        return 0; // another launcher of this user runs
    const QString folder = proc::programFolder();
    if (RefreshDue(folder)) {
        const orvane::DsnSettings dsn = orvane::ReadDsnFile(folder);
        if (!RefreshWorkstation(dsn.DataFolder, folder))
            return 1;
    }
    return LaunchMainpanel(folder) ? 0 : 1;
}

} // namespace deploy
