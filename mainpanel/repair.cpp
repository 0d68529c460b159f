#include "repair.h"

#include "shared/core/dsn.h"

#include "platform/db/db.h"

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

// A new file at work with the schema of the source and every row of its tables, read from
// the tables alone (never through an index, never by copying an index's pages), the
// indexes then built anew from those rows.
void rebuildFromTables(const QString& file, const QString& work)
{
    db::Connection copy = db::Connection::create(work);
    copy.exec(QStringLiteral("attach database ? as old"), {file});
    const db::Rows schema = copy.query(QStringLiteral(
        "select type, name, sql from old.sqlite_master where sql is not null and name not like 'sqlite\\_%' escape '\\' "
        "order by case type when 'table' then 0 when 'index' then 1 else 2 end, rowid"));
    for (const db::Row& r : schema) {
        copy.exec(r.text(2));
        if (r.text(0) != QLatin1String("table"))
            continue;
        const QString table = db::Connection::quoteIdentifier(r.text(1));
        // The condition keeps the engine from copying the table's index pages as they are.
        copy.exec(QStringLiteral("insert into main.%1 select * from old.%1 not indexed where 1").arg(table));
    }
    copy.exec(QStringLiteral("pragma user_version = %1")
                  .arg(copy.scalar(QStringLiteral("pragma old.user_version")).toLongLong()));
    copy.exec(QStringLiteral("detach database old"));
}

// The work file: the compacted copy of the damaged file. When the compaction cannot read
// the file (it copies indexes as they are, damaged ones too), the copy is rebuilt from the
// table rows instead.
void makeRepairedCopy(const QString& file, const QString& work)
{
    try {
        db::Connection source = db::Connection::openFile(file);
        source.exec(QStringLiteral("vacuum into ?"), {work});
        return;
    } catch (const db::Error&) {
        removeWithCompanions(work);
    }
    rebuildFromTables(file, work);
}

} // namespace

QString RepairWorkFile(const QString& dataFolder)
{
    return dataFolder + QStringLiteral("tmp") + QLatin1String(orvane::kDatabaseFileName);
}

bool DatabaseIntact(const QString& path, QString* problem)
{
    try {
        const db::Connection conn = db::Connection::openFile(path);
        const db::Rows rows = conn.query(QStringLiteral("pragma integrity_check"));
        if (rows.size() == 1 && rows.first().text(0) == QLatin1String("ok"))
            return true;
        if (problem)
            *problem = rows.empty() ? QString() : rows.first().text(0);
    } catch (const db::Error& e) {
        if (problem)
            *problem = e.message();
    }
    return false;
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
        makeRepairedCopy(file, work);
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
