#pragma once
// The 小算盤 button: the desktop's calculator, started without a shell. The command is the
// setting Programs/Calculator of Orvane.ini, else the first of the usual calculators on
// PATH. While the one started last still runs a click starts none (another program's
// window cannot be raised portably); after it ended the next click starts a new one.
// Every failure is silent.
#include <QString>
#include <QStringList>

namespace quotedesk {

class Calculator {
public:
    // The program and its arguments; empty program when none is set or found.
    static QStringList command(const QString& programFolder);
    // Starts it unless the one started before still runs; true when one was started.
    bool click(const QString& programFolder);
    qint64 task() const { return pid_; }
    bool running() const;

private:
    qint64 pid_ = 0;
};

} // namespace quotedesk
