#include "testing/AnswerLosingProxy.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>

namespace orv::testing {

namespace {

int ConnectLoopback(int port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (fd >= 0 && ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) return fd;
    if (fd >= 0) ::close(fd);
    return -1;
}

bool SendAll(int fd, const char* data, size_t size) {
    while (size > 0) {
        const ssize_t sent = ::send(fd, data, size, MSG_NOSIGNAL);
        if (sent <= 0) return false;
        data += sent;
        size -= static_cast<size_t>(sent);
    }
    return true;
}

// Whether `response` holds a whole answer: its headers and the body its Content-Length announces.
bool WholeResponse(const std::string& response) {
    const size_t end = response.find("\r\n\r\n");
    if (end == std::string::npos) return false;
    std::string headers = response.substr(0, end);
    std::transform(headers.begin(), headers.end(), headers.begin(), [](unsigned char c) { return std::tolower(c); });
    const size_t at = headers.find("content-length:");
    const size_t length = at == std::string::npos ? 0 : std::stoul(headers.substr(at + 15));
    return response.size() >= end + 4 + length;
}

}  // namespace

AnswerLosingProxy::AnswerLosingProxy(int upstreamPort) : upstreamPort_(upstreamPort) {
    listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (listener_ < 0 || ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(listener_, 64) != 0 || ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        return;
    }
    port_ = ntohs(address.sin_port);
    acceptor_ = std::thread([this] { Accept(); });
}

AnswerLosingProxy::~AnswerLosingProxy() {
    stopping_ = true;
    if (listener_ >= 0) ::shutdown(listener_, SHUT_RDWR);
    if (acceptor_.joinable()) acceptor_.join();
    for (std::thread& relay : relays_) relay.join();
    if (listener_ >= 0) ::close(listener_);
}

void AnswerLosingProxy::LoseNextAnswerTo(std::string trigger) {
    std::lock_guard lock(mutex_);
    trigger_ = std::move(trigger);
}

bool AnswerLosingProxy::TakeTrigger(const std::string& request) {
    std::lock_guard lock(mutex_);
    if (trigger_.empty() || request.find(trigger_) == std::string::npos) return false;
    trigger_.clear();
    return true;
}

void AnswerLosingProxy::Accept() {
    while (!stopping_) {
        pollfd waiting{listener_, POLLIN, 0};
        if (::poll(&waiting, 1, 100) <= 0) continue;
        const int client = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
        if (client < 0) continue;
        relays_.emplace_back([this, client] { Relay(client); });
    }
}

void AnswerLosingProxy::Relay(int client) {
    const int upstream = ConnectLoopback(upstreamPort_);
    std::string request, answer;
    bool losing = false;
    char buffer[16384];
    while (upstream >= 0 && !stopping_) {
        pollfd fds[2] = {{client, POLLIN, 0}, {upstream, POLLIN, 0}};
        if (::poll(fds, 2, 100) <= 0) continue;
        if (fds[0].revents & (POLLIN | POLLHUP | POLLERR)) {
            const ssize_t got = ::recv(client, buffer, sizeof buffer, 0);
            if (got <= 0) break;
            request.append(buffer, static_cast<size_t>(got));
            if (!losing && TakeTrigger(request)) losing = true;
            if (!SendAll(upstream, buffer, static_cast<size_t>(got))) break;
        }
        if (fds[1].revents & (POLLIN | POLLHUP | POLLERR)) {
            const ssize_t got = ::recv(upstream, buffer, sizeof buffer, 0);
            if (got <= 0) break;
            if (!losing) {
                request.clear();
                if (!SendAll(client, buffer, static_cast<size_t>(got))) break;
                continue;
            }
            answer.append(buffer, static_cast<size_t>(got));
            if (WholeResponse(answer)) {
                // The server has answered: its answer is dropped and the client told the gateway gave up.
                static constexpr char kTimeout[] =
                    "HTTP/1.1 504 Gateway Timeout\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
                SendAll(client, kTimeout, sizeof kTimeout - 1);
                ++lost_;
                break;
            }
        }
    }
    if (upstream >= 0) ::close(upstream);
    ::close(client);
}

}  // namespace orv::testing
