// Sysmaint's long operations on the generated shop (scale 1 = 200,000 jobs): the
// compaction, the backup copy (a file, or a pg_dump archive on the server) and the
// customer export. Each runs once a round; the goals are 15 s and 30 s.
//   bench_sysmaint [scale] [rounds]
#include "bench/common/benchshop.h"
#include "bench/common/benchtime.h"
#include "bench/datagen/datagen.h"

#include "platform/db/upkeep.h"
#include "programs/sysmaint/maintenance.h"

#include <QCoreApplication>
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
    try {
        benchtime::measure("compaction", rounds, [&](int) { db::compactDatabase(shop.connectionString); });
        benchtime::measure("backup copy (over the last one)", rounds,
                           [&](int) { db::backupDatabase(shop.connectionString, target, pgDump); });
        std::printf("backup: %.1f MB\n", double(QFileInfo(target).size()) / 1e6);
        benchtime::measure("export of 客戶資料", rounds, [&](int) {
            sysmaint::ExportTextFile(shop.connectionString, QStringLiteral("客戶資料"), shop.filePath(QStringLiteral("客戶.TXT")));
        });
    } catch (const db::Error& e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.message()));
        return 1;
    }
    return 0;
}
