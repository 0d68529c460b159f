// Install: the installation medium's menu.
#include "frminstall.h"

#include "platform/ui/fonts.h"
#include "platform/ui/translations.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    ui::registerFontSubstitutes();
    // The boxes' buttons in the suite's language (確定, not "OK"), as in every other program.
    ui::installQtTranslations();
    deploy::frmInstall w(QCoreApplication::applicationDirPath());
    w.show();
    return app.exec();
}
