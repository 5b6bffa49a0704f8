// libFuzzer target for the server's request parsing: the input's bytes go raw to the HTTP
// transport on 127.0.0.1 (as one or more pipelined requests, the write side then closed).
// The server answers or closes within its deadlines, and keeps serving: a health probe on a
// new connection is answered 200 after every input.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>

#include "server/HttpServer.h"
#include "server/fuzz/FuzzService.h"
#include "testing/RawHttpServer.h"

namespace {

// libFuzzer's timers interrupt blocking calls; each call below is resumed.
int Connect(int port) {
    const int socket = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    int result = socket < 0 ? -1 : ::connect(socket, reinterpret_cast<sockaddr*>(&address), sizeof address);
    if (result != 0 && errno == EINTR) {
        // The connection goes on: wait until it is made or refused.
        pollfd ready{socket, POLLOUT, 0};
        while (::poll(&ready, 1, -1) < 0 && errno == EINTR) {
        }
        int error = 0;
        socklen_t length = sizeof error;
        ::getsockopt(socket, SOL_SOCKET, SO_ERROR, &error, &length);
        result = error == 0 ? 0 : -1;
        errno = error;
    }
    if (result != 0) {
        std::fprintf(stderr, "cannot connect to the server: %s\n", std::strerror(errno));
        __builtin_trap();
    }
    return socket;
}

// Sends `bytes`, closes the write side and reads until the server closes; what it answered.
// A server that neither answers nor closes within 15 s is a finding.
std::string Exchange(int port, std::string_view bytes) {
    const int socket = Connect(port);
    orv::testing::RawHttpServer::SendAll(socket, bytes);
    ::shutdown(socket, SHUT_WR);
    std::string answer;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(15);
    char buffer[16384];
    for (;;) {
        pollfd ready{socket, POLLIN, 0};
        const int polled = ::poll(&ready, 1, 100);
        if (polled <= 0) {
            if (std::chrono::steady_clock::now() > deadline) __builtin_trap();
            continue;
        }
        const ssize_t n = ::recv(socket, buffer, sizeof buffer, 0);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        answer.append(buffer, static_cast<size_t>(n));
    }
    ::close(socket);
    return answer;
}

struct Server {
    orv::server::GameService service{orv::server::FuzzServiceOptions()};
    orv::server::HttpServer http{service, "127.0.0.1", [] {
        orv::server::HttpLimits limits = orv::server::FuzzLimits();
        limits.threads = 2;
        return limits;
    }(), [](std::string_view) {}};
    int port = http.Start(0);
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    orv::testing::QuietFuzzLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Server server;
    (void)Exchange(server.port, orv::testing::FuzzText(data, size));
    const std::string probe = Exchange(server.port, "GET /healthz HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n");
    if (!probe.starts_with("HTTP/1.1 200")) __builtin_trap();
    return 0;
}
