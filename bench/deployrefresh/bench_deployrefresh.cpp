// A workstation's refresh from the data folder on a local disk: 40 program files of 60 MB
// together and 300 pictures, staged and renamed into a fresh program folder each run.
//   bench_deployrefresh [runs]
#include "bench/common/benchtime.h"
#include "deploy/launcher/refresh.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>

// Builds the data folder once, then times RefreshPrograms() copying it into a new local folder for
// each run index, so no run finds files left by an earlier one. The outcome of all runs gathers in
// ok and the callback counts files over all of them. Exit code 2 means the source files could not
// be written, 1 that a refresh failed; otherwise benchExitCode() decides.
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int runs = argc > 1 ? std::atoi(argv[1]) : 5;
    QTemporaryDir root;
    const QString data = root.filePath(QStringLiteral("data"));
    QDir().mkpath(data + QStringLiteral("/pic"));
    // The literal is split because \x7f followed directly by E would be read as one longer hex
    // escape. Four header bytes plus the filler make exactly 1.5 MB, and 40 of them 60 MB.
    QByteArray program = QByteArray("\x7f" "ELF") + QByteArray(1536 * 1024 - 4, 'x');
    for (int i = 0; i < 40; ++i) {
        QFile f(data + (i == 0 ? QStringLiteral("/Mainpanel") : QStringLiteral("/Program%1").arg(i)));
        if (!f.open(QIODevice::WriteOnly) || f.write(program) != program.size())
            return 2;
    }
    const QByteArray picture(20 * 1024, 'p');
    for (int i = 0; i < 300; ++i) {
        QFile f(data + QStringLiteral("/pic/%1.png").arg(i));
        if (!f.open(QIODevice::WriteOnly) || f.write(picture) != picture.size())
            return 2;
    }
    std::printf("bench_deployrefresh: 40 programs (60 MB) and 300 pictures\n");
    bool ok = true;
    qint64 files = 0;
    const double ms = benchtime::measure("refresh of a workstation's program folder", runs, [&](int i) {
        const QString local = root.filePath(QStringLiteral("local%1").arg(i));
        QDir().mkpath(local);
        // The call stands left of && so that a failed run does not stop the later ones from
        // refreshing.
        ok = deploy::RefreshPrograms(data, local, [&](const QString&) { ++files; }).ok && ok;
    });
    benchtime::rowsHandled("files staged", files);
    if (!ok)
        std::printf("a refresh failed\n");
    if (ms > 3000)
        std::printf("1 timing target(s) missed\n");
    return ok ? benchtime::benchExitCode() : 1;
}
