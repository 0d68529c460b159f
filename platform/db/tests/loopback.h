#pragma once
// A TCP socket on a port of 127.0.0.1 that the system chose, for the tests' stand-ins of a
// server (a relay, a server that never answers) and for a port that nothing listens on.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace dbtest {

struct LoopbackSocket {
    int fd = -1;  // -1: none could be opened
    int port = 0; // 0: none could be bound
};

// Bound, and listening when backlog > 0.
inline LoopbackSocket bindLoopback(int backlog)
{
    LoopbackSocket s{::socket(AF_INET, SOCK_STREAM, 0), 0};
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t n = sizeof a;
    if (s.fd >= 0 && ::bind(s.fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0
        && (backlog == 0 || ::listen(s.fd, backlog) == 0)
        && ::getsockname(s.fd, reinterpret_cast<sockaddr*>(&a), &n) == 0)
        s.port = ntohs(a.sin_port);
    return s;
}

} // namespace dbtest
