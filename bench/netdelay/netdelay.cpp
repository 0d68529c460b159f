// orvane-netdelay <listen port> <upstream> <delay ms>: a TCP proxy on 127.0.0.1 that holds
// every chunk for a fixed delay before passing it on, each way, so that a benchmark's
// round trips cost what a shop's network would. The upstream is a Unix socket path (the
// server's socket file) or host:port. Chunks keep their order and are not held behind one
// another: each leaves its delay after it arrived. Plain sockets and threads, since a
// sub-millisecond delay needs a finer clock than an event loop's timers.
#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

struct Chunk {
    Clock::time_point due;
    std::vector<char> bytes; // empty: the sender closed its side
};

// One direction of one connection: a reader that stamps what arrives, a writer that
// sends it when due.
struct Lane {
    std::mutex m;
    std::condition_variable cv;
    std::deque<Chunk> queue;
};

void noDelay(int fd)
{
    int one = 1;
    setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
}

int connectUpstream(const std::string& upstream)
{
    if (upstream.find('/') != std::string::npos) {
        const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un a{};
        a.sun_family = AF_UNIX;
        std::strncpy(a.sun_path, upstream.c_str(), sizeof a.sun_path - 1);
        if (connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
            close(fd);
            return -1;
        }
        return fd;
    }
    const size_t colon = upstream.rfind(':');
    addrinfo hints{}, *res = nullptr;
    hints.ai_socktype = SOCK_STREAM;
    if (getaddrinfo(upstream.substr(0, colon).c_str(), upstream.substr(colon + 1).c_str(), &hints, &res) != 0)
        return -1;
    const int fd = socket(res->ai_family, SOCK_STREAM, 0);
    const bool ok = connect(fd, res->ai_addr, res->ai_addrlen) == 0;
    freeaddrinfo(res);
    if (!ok) {
        close(fd);
        return -1;
    }
    noDelay(fd);
    return fd;
}

void pass(int from, int to, std::chrono::nanoseconds delay)
{
    auto lane = std::make_shared<Lane>();
    std::thread writer([lane, to] {
        for (;;) {
            std::unique_lock<std::mutex> l(lane->m);
            lane->cv.wait(l, [&] { return !lane->queue.empty(); });
            const Clock::time_point due = lane->queue.front().due;
            if (Clock::now() < due) {
                l.unlock();
                // Asleep to just short of the time, then on the clock: a wake-up is late by
                // tens of microseconds, which a 0.55 ms hop would feel.
                std::this_thread::sleep_until(due - std::chrono::microseconds(50));
                while (Clock::now() < due) {
                }
                continue;
            }
            Chunk c = std::move(lane->queue.front());
            lane->queue.pop_front();
            l.unlock();
            if (c.bytes.empty()) {
                shutdown(to, SHUT_WR);
                return;
            }
            for (size_t sent = 0; sent < c.bytes.size();) {
                const ssize_t n = send(to, c.bytes.data() + sent, c.bytes.size() - sent, MSG_NOSIGNAL);
                if (n <= 0)
                    return;
                sent += size_t(n);
            }
        }
    });
    std::vector<char> buf(1 << 16);
    for (;;) {
        const ssize_t n = recv(from, buf.data(), buf.size(), 0);
        Chunk c{Clock::now() + delay, {}};
        if (n > 0)
            c.bytes.assign(buf.data(), buf.data() + n);
        {
            std::lock_guard<std::mutex> l(lane->m);
            lane->queue.push_back(std::move(c));
        }
        lane->cv.notify_one();
        if (n <= 0)
            break;
    }
    writer.join();
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: orvane-netdelay <listen port> <upstream socket path | host:port> <delay ms>\n");
        return 2;
    }
    std::signal(SIGPIPE, SIG_IGN);
    prctl(PR_SET_TIMERSLACK, 1UL); // timers to the microsecond, not the default 50
    const int port = std::atoi(argv[1]);
    const std::string upstream = argv[2];
    const auto delay = std::chrono::nanoseconds(static_cast<long long>(std::atof(argv[3]) * 1e6));

    const int listener = socket(AF_INET, SOCK_STREAM, 0);
    int one = 1;
    setsockopt(listener, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(uint16_t(port));
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (bind(listener, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || listen(listener, 64) != 0) {
        std::perror("orvane-netdelay: listen");
        return 1;
    }
    std::printf("orvane-netdelay: 127.0.0.1:%d -> %s, %s ms each way\n", port, upstream.c_str(), argv[3]);
    std::fflush(stdout);
    for (;;) {
        const int client = accept(listener, nullptr, nullptr);
        if (client < 0)
            continue;
        noDelay(client);
        const int server = connectUpstream(upstream);
        if (server < 0) {
            close(client);
            continue;
        }
        std::thread([client, server, delay] {
            std::thread back([client, server, delay] { pass(server, client, delay); });
            pass(client, server, delay);
            back.join();
            close(client);
            close(server);
        }).detach();
    }
}
