// Stands in for Mainpanel and the medium's setups in the deployment tests: each start
// appends a line to "<its own file>.log" with the number of its arguments. Started with
// "--stay" it keeps running (a program left open) until it is stopped, a minute at most.
#include <QCoreApplication>
#include <QFile>
#include <QThread>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QFile log(QCoreApplication::applicationFilePath() + QStringLiteral(".log"));
    if (!log.open(QIODevice::Append))
        return 2;
    log.write(QByteArray::number(argc - 1) + '\n');
    log.close();
    if (app.arguments().contains(QStringLiteral("--stay")))
        QThread::sleep(60);
    return 0;
}
