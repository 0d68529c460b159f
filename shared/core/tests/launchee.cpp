// A business program as small as it gets, for the tests that start one as a process: it
// prints the user it accepted and closes its window at once.
#include "shared/core/session/startup.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <cstdio>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    return orvane::StartBusinessProgram([] {
        auto* w = new QWidget;
        w->setObjectName(QStringLiteral("frmLaunchee"));
        std::printf("shown %s|%s|%s\n", qPrintable(orvane::ctx.CurrentUser), qPrintable(orvane::ctx.CurrentAdmin),
                    qPrintable(orvane::ctx.CurrentEmployeeCode));
        std::fflush(stdout);
        QTimer::singleShot(0, w, &QWidget::close);
        return w;
    });
}
