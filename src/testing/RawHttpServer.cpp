/*
 * Accepts connections on one background thread and handles them one after another: read the
 * request, copy the current answer, send it, close. The constructor listens before it starts the
 * thread, so the port is valid and clients can connect as soon as it returns. The answer is shared
 * with the test's thread under a mutex, and an atomic flag ends the loop.
 */
#include "testing/RawHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>

namespace orv::testing {

namespace {

// Reads until the end of the headers and of a Content-Length body, or the peer stops.
void ReadRequest(int client) {
    std::string request;
    char buffer[4096];
    // npos means the end of the headers has not been seen yet; later this is the full request
    // length in bytes.
    size_t wanted = std::string::npos;
    while (wanted == std::string::npos || request.size() < wanted) {
        const ssize_t n = ::recv(client, buffer, sizeof buffer, 0);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        request.append(buffer, static_cast<size_t>(n));
        // Searches the whole text so far, since the blank line may be split between two reads.
        const size_t end = request.find("\r\n\r\n");
        if (end == std::string::npos) continue;
        size_t body = 0;
        const size_t header = request.find("Content-Length: ");
        if (header != std::string::npos && header < end) body = std::stoul(request.substr(header + 16));
        // With the headers ending at offset 60 and a body of 5 bytes, reading goes on until 60 + 4
        // + 5 = 69 bytes are in.
        wanted = end + 4 + body;
    }
}

}  // namespace

RawHttpServer::RawHttpServer() {
    listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    // The port in `address` is still 0, so the system picks a free one at bind, and getsockname
    // reads it back.
    if (listener_ < 0 || ::bind(listener_, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
        ::listen(listener_, 16) != 0 || ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        if (listener_ >= 0) ::close(listener_);
        throw std::runtime_error("RawHttpServer: cannot listen on 127.0.0.1");
    }
    port_ = ntohs(address.sin_port);
    // Started last: Serve() uses the listener, and a throw above must not leave a thread running.
    thread_ = std::thread([this] { Serve(); });
}

RawHttpServer::~RawHttpServer() {
    stopping_ = true;
    // Serve() must be out of its loop before the listener is closed, or it could poll a closed
    // descriptor.
    thread_.join();
    ::close(listener_);
}

void RawHttpServer::SetAnswer(std::string_view answer) {
    std::lock_guard lock(mutex_);
    answer_ = answer;
}

void RawHttpServer::SendAll(int socket, std::string_view bytes) {
    for (size_t sent = 0; sent < bytes.size();) {
        // MSG_NOSIGNAL makes a write to a closed peer return an error instead of raising SIGPIPE,
        // which would end the test program.
        const ssize_t n = ::send(socket, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        sent += static_cast<size_t>(n);
    }
}

void RawHttpServer::Serve() {
    while (!stopping_) {
        pollfd ready{listener_, POLLIN, 0};
        // The 50 ms timeout lets the loop notice `stopping_` even when no client connects.
        if (::poll(&ready, 1, 50) <= 0) continue;
        const int client = ::accept(listener_, nullptr, nullptr);
        if (client < 0) continue;
        ReadRequest(client);
        std::string answer;
        {
            // Copied so that the lock is not held while a slow client takes the bytes.
            std::lock_guard lock(mutex_);
            answer = answer_;
        }
        SendAll(client, answer);
        ::shutdown(client, SHUT_RDWR);
        ::close(client);
    }
}

}  // namespace orv::testing
