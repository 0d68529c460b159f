// Orvane: the program a user starts. Refreshes a workstation's programs when the data
// folder holds a newer Mainpanel, then starts Mainpanel and ends.
#include "launcher.h"

#include "platform/ui/fonts.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    ui::registerFontSubstitutes();
    return deploy::StartLauncher();
}
