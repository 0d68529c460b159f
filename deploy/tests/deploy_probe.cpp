// Stands in for Mainpanel and the medium's setups in the deployment tests: each start
// appends a line to "<its own file>.log" with the number of its arguments.
#include <QCoreApplication>
#include <QFile>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QFile log(QCoreApplication::applicationFilePath() + QStringLiteral(".log"));
    if (!log.open(QIODevice::Append))
        return 2;
    log.write(QByteArray::number(argc - 1) + '\n');
    return 0;
}
