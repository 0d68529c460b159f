// Writes the main program's pictures (the sign-in background, the start screen and every
// menu item's two pictures) into the pic folder under a folder, as a release carries them:
//   orvane-pictures <folder>
// They are the pictures Mainpanel draws for a program folder that lacks them; files
// already there stay as they are (a shop's own pictures).
#include "pictures.h"

#include "platform/ui/fonts.h"
#include "shared/core/session/menutable.h"

#include <QDir>
#include <QGuiApplication>
#include <cstdio>

int main(int argc, char** argv)
{
    // Drawn without a display: a release is made on a build machine.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (args.size() != 1 || args[0].startsWith(u'-')) {
        std::fputs("usage: orvane-pictures <folder>   (writes <folder>/pic/)\n", stderr);
        return 2;
    }
    ui::registerFontSubstitutes();
    const QString folder = QDir::cleanPath(QDir(args[0]).absolutePath());
    const QStringList items = orvane::PageItemNames();
    mainpanel::WriteMissingPictures(folder, items);
    const QString pic = mainpanel::PictureFolder(folder);
    const qsizetype expected = 2 + 2 * items.size();
    const qsizetype present = QDir(pic).entryList(QDir::Files).size();
    if (present < expected) {
        std::fprintf(stderr, "orvane-pictures: only %lld of %lld pictures could be written to %s\n", qlonglong(present),
                     qlonglong(expected), qPrintable(pic));
        return 1;
    }
    std::printf("%lld pictures in %s\n", qlonglong(present), qPrintable(pic));
    return 0;
}
