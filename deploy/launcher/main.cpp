// Orvane: the program a user starts. Refreshes a workstation's programs when the data
// folder holds a newer Mainpanel, then starts Mainpanel and ends.
#include "launcher.h"

#include "platform/ui/fonts.h"
#include "platform/ui/translations.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    ui::registerFontSubstitutes();
    // The boxes' buttons in the suite's language (確定, not "OK"), as in every other program.
    ui::installQtTranslations();
    return deploy::StartLauncher();
}
