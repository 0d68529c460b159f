// Makes a fresh, empty database for a new data folder.
#include "schema/schema.h"
#include "platform/db/db.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 2) {
        std::fprintf(stderr, "usage: orvane-createdb <path of Orvane.mdb>\n");
        return 2;
    }
    const QString path = args[1];
    if (QFileInfo::exists(path)) {
        std::fprintf(stderr, "%s already exists; nothing done\n", qPrintable(path));
        return 0;
    }
    QDir().mkpath(QFileInfo(path).absolutePath());
    try {
        schema::createDatabase(path);
    } catch (const db::Error& e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.message()));
        return 1;
    }
    std::printf("created %s\n", qPrintable(path));
    return 0;
}
