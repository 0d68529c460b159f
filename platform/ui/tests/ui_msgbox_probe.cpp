// Shows one box through ui::msgBox and exits with the answer: arguments text, style, title.
#include "platform/ui/msgbox.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QStringList a = app.arguments();
    if (a.size() < 4)
        return 100;
    return int(ui::msgBox(a[1], a[2].toUInt(), a[3]));
}
