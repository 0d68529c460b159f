#pragma once
// A relay between the tests and the test server that breaks the connection at a chosen
// moment: once armed, the first chunk from the workstation that holds a marker (the commit
// statement's text, say) either goes on to the server, whose answer is then thrown away
// (what a connection lost on the way back leaves), or is dropped (lost on the way there);
// then both sides are closed. The server is the one PGHOST
// (its socket folder) and PGPORT name; the relay listens on a free port of 127.0.0.1.
#include "platform/db/tests/loopback.h"

#include <QString>
#include <QUrl>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace dbtest {

class ConnectionCut {
public:
    ConnectionCut()
    {
        const LoopbackSocket s = bindLoopback(16);
        listen_ = s.fd;
        if (!s.port)
            return;
        port_ = s.port;
        accepter_ = std::thread([this] { acceptLoop(); });
    }
    ~ConnectionCut()
    {
        stop_ = true;
        ::shutdown(listen_, SHUT_RDWR);
        ::close(listen_);
        if (accepter_.joinable())
            accepter_.join();
        std::lock_guard lock(m_);
        for (std::thread& t : relays_)
            t.join();
    }
    bool isValid() const { return port_ != 0; }

    // A server connection string of the test server (its socket folder as host) routed
    // through the relay.
    QString route(const QString& connectionString) const
    {
        const QString host = QStringLiteral("host=")
                             + QString::fromLatin1(QUrl::toPercentEncoding(qEnvironmentVariable("PGHOST")));
        QString out = connectionString;
        out.replace(QStringLiteral("postgresql:///"), QStringLiteral("postgresql://127.0.0.1/"));
        out.replace(host + u'&', QString());
        out.replace(QStringLiteral("port=") + qEnvironmentVariable("PGPORT"), QStringLiteral("port=%1").arg(port_));
        return out;
    }

    // The next chunk holding marker breaks its connection; forward: the server gets it.
    void arm(const QByteArray& marker, bool forward)
    {
        std::lock_guard lock(m_);
        marker_ = marker;
        forward_ = forward;
        armed_ = true;
        cut_ = false;
    }
    // Whether a connection was broken since arm().
    bool cut() const { return cut_; }
    // The commit statement as the workstation sends it (a query's text ends in a zero byte).
    static QByteArray commitMarker() { return QByteArrayLiteral("commit\0"); }

private:
    void acceptLoop()
    {
        while (!stop_) {
            const int client = ::accept(listen_, nullptr, nullptr);
            if (client < 0)
                return;
            std::lock_guard lock(m_);
            relays_.emplace_back([this, client] { relay(client); });
        }
    }
    static int upstream()
    {
        const std::string path = (qEnvironmentVariable("PGHOST") + QStringLiteral("/.s.PGSQL.")
                                  + qEnvironmentVariable("PGPORT")).toStdString();
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un a{};
        a.sun_family = AF_UNIX;
        std::strncpy(a.sun_path, path.c_str(), sizeof a.sun_path - 1);
        if (::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
            ::close(fd);
            return -1;
        }
        return fd;
    }
    static bool sendAll(int fd, const char* p, ssize_t n)
    {
        while (n > 0) {
            const ssize_t w = ::send(fd, p, size_t(n), MSG_NOSIGNAL);
            if (w <= 0)
                return false;
            p += w;
            n -= w;
        }
        return true;
    }
    // Whether this chunk (with the end of the one before) breaks the connection, and how.
    bool cutsHere(const QByteArray& seen, bool* forward)
    {
        std::lock_guard lock(m_);
        if (!armed_ || !seen.contains(marker_))
            return false;
        armed_ = false;
        cut_ = true;
        *forward = forward_;
        return true;
    }
    void relay(int client)
    {
        const int server = upstream();
        std::vector<char> buf(1 << 16);
        QByteArray tail;
        bool open = server >= 0;
        while (open && !stop_) {
            pollfd p[2] = {{client, POLLIN, 0}, {server, POLLIN, 0}};
            if (::poll(p, 2, 200) < 0)
                break;
            if (p[0].revents) {
                const ssize_t n = ::recv(client, buf.data(), buf.size(), 0);
                if (n <= 0)
                    break;
                bool forward = false;
                if (cutsHere(tail + QByteArray(buf.data(), qsizetype(n)), &forward)) {
                    if (forward && sendAll(server, buf.data(), n)) {
                        // The server's answer, to its end (ready for the next query), is
                        // thrown away: the workstation learns of the break only once the
                        // server has done all it was sent.
                        QByteArray answer;
                        for (ssize_t r; !answer.contains(QByteArrayLiteral("Z\0\0\0\x05"))
                                        && (r = ::recv(server, buf.data(), buf.size(), 0)) > 0;)
                            answer = answer.right(8) + QByteArray(buf.data(), qsizetype(r));
                    }
                    break;
                }
                tail = QByteArray(buf.data() + std::max<ssize_t>(0, n - 16), qsizetype(std::min<ssize_t>(n, 16)));
                if (!sendAll(server, buf.data(), n))
                    break;
            }
            if (p[1].revents) {
                const ssize_t n = ::recv(server, buf.data(), buf.size(), 0);
                if (n <= 0 || !sendAll(client, buf.data(), n))
                    break;
            }
        }
        if (client >= 0)
            ::close(client);
        if (server >= 0)
            ::close(server);
    }

    int listen_ = -1;
    quint16 port_ = 0;
    std::atomic<bool> stop_{false};
    std::thread accepter_;
    std::mutex m_;
    std::vector<std::thread> relays_;
    QByteArray marker_;
    bool forward_ = false;
    bool armed_ = false;
    std::atomic<bool> cut_{false};
};

} // namespace dbtest
