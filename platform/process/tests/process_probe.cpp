// A small program for the process tests.
//   process_probe hold         claims the single instance; prints "held" and waits for a
//                              line on stdin, or prints "busy" and ends with 3
//   process_probe echo FILE …  writes its arguments and ORVANE_TICKET to FILE, one a line
#include "platform/process/process.h"

#include <QCoreApplication>
#include <QFile>
#include <QTextStream>

#include <cstdio>
#include <iostream>
#include <string>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList a = app.arguments();
    if (a.value(1) == QLatin1String("hold")) {
        proc::SingleInstance instance;
        if (!instance.acquire()) {
            std::puts("busy");
            return 3;
        }
        std::puts("held");
        std::fflush(stdout);
        std::string line;
        std::getline(std::cin, line);
        return 0;
    }
    if (a.value(1) == QLatin1String("echo") && a.size() > 2) {
        QFile f(a[2]);
        if (!f.open(QIODevice::WriteOnly))
            return 2;
        QTextStream out(&f);
        for (int i = 3; i < a.size(); ++i)
            out << a[i] << '\n';
        out << "ticket=" << qEnvironmentVariable("ORVANE_TICKET") << '\n';
        return 0;
    }
    return 100;
}
