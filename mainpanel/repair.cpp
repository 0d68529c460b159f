#include "repair.h"

#include "shared/core/session/dsn.h"

#include "platform/db/db.h"
#include "platform/db/upkeep.h"

#include <QFile>
#include <QFileInfo>

namespace mainpanel {

namespace {

RepairResult failed(const QString& why, const QString& work, const QString& detail = QString())
{
    db::removeWithCompanions(work);
    return {false, false, why, detail};
}

} // namespace

QString RepairWorkFile(const QString& dataFolder)
{
    return dataFolder + QStringLiteral("tmp") + QLatin1String(orvane::kDatabaseFileName);
}

bool DatabaseIntact(const QString& path, QString* problem)
{
    return db::fileIntact(path, problem);
}

RepairResult RepairDatabaseFile(const QString& dataFolder)
{
    const QString file = dataFolder + QLatin1String(orvane::kDatabaseFileName);
    const QString work = RepairWorkFile(dataFolder);
    // The handles this process keeps are connections like any other workstation's: they
    // are closed first, and again after each look at the files.
    const auto closeKept = [&] {
        db::Connection::dropKept(file);
        db::Connection::dropKept(work);
    };
    closeKept();
    db::removeWithCompanions(work);
    if (!QFileInfo(file).isFile())
        return failed(QStringLiteral("找不到資料庫檔案：%1").arg(file), work);
    const bool intact = DatabaseIntact(file);
    closeKept();
    if (intact)
        return {true, false, QString(), QString()};

    try {
        db::copyRepairedFile(file, work);
    } catch (const db::Error& e) {
        closeKept();
        return failed(e.message(), work, e.detail());
    }
    closeKept();
    // A log that another workstation keeps must not be left behind for the replaced file.
    if (db::openElsewhere(file))
        return failed(QStringLiteral("資料庫檔案仍有其他工作站使用中，請所有工作站離開系統後再修復。"), work);
    QString problem;
    const bool repaired = DatabaseIntact(work, &problem);
    closeKept();
    if (!repaired)
        return failed(QStringLiteral("修復後的資料庫檔案仍有錯誤：%1").arg(problem), work);
    try {
        db::replaceByRename(work, file);
    } catch (const db::Error& e) {
        return failed(e.message(), work, e.detail());
    }
    return {true, true, QString(), QString()};
}

} // namespace mainpanel
