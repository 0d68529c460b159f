// Sysmaint's long operations on the generated shop (scale 1 = 200,000 jobs): the
// compaction, the backup copy (a file, or a pg_dump archive on the server) and the
// customer export; then, on the file, the upgrade from the shop as an older file into a new
// database. Each runs once a round; the goals are 15 s, 30 s and 90 s.
//   bench_sysmaint [scale] [rounds]
#include "bench/common/benchshop.h"
#include "bench/common/benchtime.h"
#include "bench/datagen/datagen.h"

#include "platform/db/upkeep.h"
#include "platform/legacy/legacydatabase.h"
#include "programs/sysmaint/upgrade.h"
#include "schema/schema.h"
#include "programs/sysmaint/maintenance.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const double scale = argc > 1 ? std::atof(argv[1]) : 1.0;
    const int rounds = argc > 2 ? std::atoi(argv[2]) : 3;
    benchtime::Shop shop;
    benchdata::generateAt(shop.fillConnectionString, benchdata::Volumes().scaled(scale));
    if (!shop.server)
        std::printf("database file: %.1f MB\n", double(QFileInfo(db::dataSourceOf(shop.connectionString)).size()) / 1e6);
    const QString pgDump = QStandardPaths::findExecutable(QStringLiteral("pg_dump"));
    const QString target = shop.filePath(shop.server ? QStringLiteral("backup.dump") : QStringLiteral("backup.mdb"));
    // The jobs a database holds: what a compaction or a copy must keep.
    const auto jobsIn = [](const QString& connectionString) {
        return db::Connection::open(connectionString).scalar(QStringLiteral(R"(select count(*) from "製版資料")")).toLongLong();
    };
    try {
        benchtime::measure("compaction", rounds, [&](int) { db::compactDatabase(shop.connectionString); });
        benchtime::rowsHandled("jobs kept through it", jobsIn(shop.connectionString));
        benchtime::measure("backup copy (over the last one)", rounds,
                           [&](int) { db::backupDatabase(shop.connectionString, target, pgDump); });
        std::printf("backup: %.1f MB\n", double(QFileInfo(target).size()) / 1e6);
        // The file's copy is counted as the upgrade below reads it; the server's archive is
        // not restored here.
        if (shop.server)
            benchtime::rowsHandled("jobs of the database dumped", QFileInfo(target).size() > 0 ? jobsIn(shop.connectionString) : 0);
        else
            benchtime::rowsHandled("jobs in the copy", legacy::openLegacyDatabase(target)->rowCount(QStringLiteral("製版資料")));
        const QString exported = shop.filePath(QStringLiteral("客戶.TXT"));
        benchtime::measure("export of 客戶資料", rounds, [&](int) {
            sysmaint::ExportTextFile(shop.connectionString, QStringLiteral("客戶資料"), exported);
        });
        qint64 lines = 0;
        if (QFile f(exported); f.open(QIODevice::ReadOnly))
            lines = f.readAll().count('\n');
        benchtime::rowsHandled("lines exported", lines);
        if (!shop.server) {
            const QString fresh = shop.filePath(QStringLiteral("fresh.mdb"));
            int n = 0;
            qint64 taken = 0;
            benchtime::measure("upgrade from the shop as an older file", 1, [&](int) {
                db::removeWithCompanions(fresh);
                schema::createDatabase(fresh);
                const auto old = legacy::openLegacyDatabase(target);
                sysmaint::UpgradeHooks hooks;
                hooks.askAdminPassword = [] { return QStringLiteral("admin"); };
                // Each table's rows taken so far: its last report is the table's whole.
                qint64 tableRows = 0;
                hooks.onTable = [&](int, int, const QString&) {
                    taken += tableRows;
                    tableRows = 0;
                };
                hooks.onRow = [&](qint64 row, qint64) { tableRows = row; };
                n = sysmaint::UpgradeFromOldDatabase(QStringLiteral("Data Source=") + fresh, *old, QString(),
                                                     QStringLiteral("8063"), hooks)
                        .refusedRows;
                taken += tableRows;
            });
            std::printf("  rows refused: %d\n", n);
            benchtime::rowsHandled("rows upgraded", taken - n);
        }
    } catch (const legacy::LegacyError& e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.message()));
        return 1;
    } catch (const db::Error& e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.message()));
        return 1;
    }
    return benchtime::benchExitCode();
}
