/*
 * Creates the QApplication before anything else, as Qt widgets require, then returns the main
 * program's exit code.
 */
#include "mainprogram.h"

#include "shared/recordform/program.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Mainpanel"));
    QApplication::setApplicationVersion(QStringLiteral(ORVANE_VERSION_TEXT));
    orvane::ConnectWindowLayer();
    return mainpanel::StartMainProgram();
}
