// Install: the installation medium's menu.
#include "frminstall.h"

#include "platform/ui/fonts.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    ui::registerFontSubstitutes();
    deploy::frmInstall w(QCoreApplication::applicationDirPath());
    w.show();
    return app.exec();
}
