#pragma once
// The stock benchmarks' concurrency step: two processes of the benchmark itself (each
// started with its worker arguments, printing "posted <receipts − issues>") saving at once
// on one item; the stock must end at its start plus what both posted and no document
// number may repeat. Header-only, as the rest of bench/common.
#include "platform/db/db.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QStringList>
#include <cstdio>
#include <functional>

namespace benchtime {

// workerArgs(seed): the arguments of one saving process; saves: documents each saves;
// stock(): the item's stock; repeatsSql: a query counting repeated numbers. Prints the
// rate and the stock; false when a process failed or the stock or numbers are not whole.
inline bool twoSavingProcesses(db::Connection& c, const std::function<QStringList(int)>& workerArgs, int saves,
                               const std::function<double()>& stock, const QString& repeatsSql, const char* what)
{
    const double before = stock();
    QProcess a, b;
    QElapsedTimer wall;
    wall.start();
    int seed = 0;
    for (QProcess* p : {&a, &b})
        p->start(QCoreApplication::applicationFilePath(), workerArgs(seed++));
    double posted = 0;
    for (QProcess* p : {&a, &b}) {
        p->waitForFinished(-1);
        const QString out = QString::fromLocal8Bit(p->readAllStandardOutput()).trimmed();
        if (p->exitCode() != 0 || !out.startsWith(u"posted ")) {
            std::printf("a saving process failed: %s %s\n", qPrintable(out), p->readAllStandardError().constData());
            return false;
        }
        posted += out.mid(7).toDouble();
    }
    const double after = stock();
    const int repeats = c.scalar(repeatsSql).toInt();
    std::printf("two processes x %s: %.0f saves/s; 庫存 %.0f -> %.0f (posted %.0f), repeated numbers %d\n", what,
                2 * saves / (double(wall.nsecsElapsed()) / 1e9), before, after, posted, repeats);
    if (after != before + posted || repeats != 0) {
        std::printf("FAILED: stock or numbers are not whole\n");
        return false;
    }
    return true;
}

} // namespace benchtime
