// orvane-gendata <data folder> [scale]: a data folder with realistic volumes.
#include "bench/datagen/datagen.h"
#include "platform/db/db.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList a = app.arguments();
    if (a.size() < 2) {
        std::fprintf(stderr, "usage: orvane-gendata <data folder> [scale]\n");
        return 2;
    }
    const double scale = a.size() > 2 ? a[2].toDouble() : 1.0;
    try {
        benchdata::generate(a[1], benchdata::Volumes().scaled(scale),
                            [](const QString& s) { std::printf("%s\n", qPrintable(s)); });
    } catch (const db::Error& e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.message()));
        return 1;
    }
    return 0;
}
