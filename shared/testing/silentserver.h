#pragma once
// A port of 127.0.0.1 that takes connections and never answers them, as a database server
// whose machine is paused: the connection is made (the kernel's doing), the sign-in waits.
// It counts the connections made to it.
#include "platform/db/tests/loopback.h"

#include <QString>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace testing {

class SilentServer {
public:
    SilentServer()
    {
        const dbtest::LoopbackSocket s = dbtest::bindLoopback(64);
        fd_ = s.fd;
        port_ = s.port;
    }
    ~SilentServer()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    SilentServer(const SilentServer&) = delete;
    SilentServer& operator=(const SilentServer&) = delete;

    int port() const { return port_; } // 0: none could be opened
    // The [Database] section of an Orvane.ini that names this port.
    QByteArray settings() const
    {
        return QStringLiteral("[Database]\nEngine=PostgreSQL\nHost=127.0.0.1\nPort=%1\nPassword=pw\n").arg(port_).toUtf8();
    }
    // The connections made to it so far (closed ones too).
    int connections()
    {
        ::fcntl(fd_, F_SETFL, ::fcntl(fd_, F_GETFL) | O_NONBLOCK);
        for (int c; (c = ::accept(fd_, nullptr, nullptr)) >= 0;) {
            ::close(c);
            ++taken_;
        }
        return taken_;
    }

private:
    int fd_ = -1;
    int port_ = 0;
    int taken_ = 0;
};

} // namespace testing
