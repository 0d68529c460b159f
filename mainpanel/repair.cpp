#include "repair.h"

#include "shared/core/session/dsn.h"

#include "platform/db/db.h"
#include "platform/db/fileupkeep.h"

#include <QFile>
#include <QFileInfo>
#include <filesystem>
#include <system_error>

namespace mainpanel {

namespace {

void removeWithCompanions(const QString& path)
{
    QFile::remove(path);
    QFile::remove(path + QStringLiteral("-wal"));
    QFile::remove(path + QStringLiteral("-shm"));
}

RepairResult failed(const QString& why, const QString& work)
{
    removeWithCompanions(work);
    return {false, false, why};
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
    removeWithCompanions(work);
    if (!QFileInfo(file).isFile())
        return failed(QStringLiteral("找不到資料庫檔案：%1").arg(file), work);
    const bool intact = DatabaseIntact(file);
    closeKept();
    if (intact)
        return {true, false, QString()};

    try {
        db::copyRepairedFile(file, work);
    } catch (const db::Error& e) {
        closeKept();
        return failed(e.message(), work);
    }
    closeKept();
    // The last connection to close folds the write-ahead log into the file and removes it;
    // a log that is still there belongs to another workstation that has the file open, and
    // it must not be left behind for the replaced file.
    if (QFileInfo::exists(file + QStringLiteral("-wal")))
        return failed(QStringLiteral("資料庫檔案仍有其他工作站使用中，請所有工作站離開系統後再修復。"), work);
    QString problem;
    const bool repaired = DatabaseIntact(work, &problem);
    closeKept();
    if (!repaired)
        return failed(QStringLiteral("修復後的資料庫檔案仍有錯誤：%1").arg(problem), work);
    QFile::remove(work + QStringLiteral("-wal"));
    QFile::remove(work + QStringLiteral("-shm"));

    std::error_code ec;
    std::filesystem::rename(std::filesystem::path(work.toStdU16String()), std::filesystem::path(file.toStdU16String()),
                            ec);
    if (ec)
        return failed(QString::fromLocal8Bit(ec.message()), work);
    return {true, true, QString()};
}

} // namespace mainpanel
