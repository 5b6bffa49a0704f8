#include "HttpServer.h"

#include <sys/resource.h>

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/strand.hpp>

#include <algorithm>
#include <atomic>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

#include "AccessLog.h"
#include "HttpRouter.h"
#include "HttpSession.h"
#include "platform/log/Log.h"

namespace orv::server {

namespace asio = boost::asio;
using asio::ip::tcp;
using platform::Log;

namespace {

// Descriptors kept free beyond the connections (database, logs, the listener).
constexpr int kSpareDescriptors = 64;

// Raises the process's soft descriptor limit towards what `connections` need, within the
// hard limit; returns how many connections the limit allows.
int ReserveDescriptors(int connections) {
    rlimit limit{};
    if (getrlimit(RLIMIT_NOFILE, &limit) != 0) return connections;
    const rlim_t wanted = static_cast<rlim_t>(connections) + kSpareDescriptors;
    if (limit.rlim_cur < wanted) {
        limit.rlim_cur = limit.rlim_max == RLIM_INFINITY ? wanted : std::min(wanted, limit.rlim_max);
        setrlimit(RLIMIT_NOFILE, &limit);
        getrlimit(RLIMIT_NOFILE, &limit);
    }
    if (limit.rlim_cur == RLIM_INFINITY || limit.rlim_cur >= wanted) return connections;
    return std::max(1, static_cast<int>(limit.rlim_cur) - kSpareDescriptors);
}

std::string BusyResponse() {
    const std::string body = R"({"error":{"kind":"unavailable","message":"the server is at its connection limit; retry later"}})";
    return "HTTP/1.1 503 Service Unavailable\r\nContent-Type: application/json\r\nContent-Length: " +
           std::to_string(body.size()) + "\r\nRetry-After: 1\r\nConnection: close\r\n\r\n" + body;
}

}  // namespace

struct HttpServer::Impl {
    Impl(GameService& service, std::string host, const HttpLimits& limits)
        : host(std::move(host)), router(service, limits), context{router, accessLog, limits} {}

    void Accept() {
        acceptor.async_accept(asio::make_strand(io), [this](boost::system::error_code error, tcp::socket socket) {
            if (error == asio::error::operation_aborted || !acceptor.is_open()) return;
            if (error) {
                // Out of descriptors or memory: wait for connections to end rather than spin.
                Log::Warning("[HttpServer] accept failed: " + error.message());
                pause.expires_after(std::chrono::milliseconds(50));
                pause.async_wait([this](boost::system::error_code) { Accept(); });
                return;
            }
            if (context.connections.fetch_add(1) >= maxConnections) {
                --context.connections;
                RefuseBusy(socket);
            } else {
                std::make_shared<HttpSession>(std::move(socket), context)->Start();
            }
            Accept();
        });
    }

    // Answers 503 without waiting: the short answer fits the new socket's send buffer.
    void RefuseBusy(tcp::socket& socket) {
        static const std::string response = BusyResponse();
        boost::system::error_code ignored;
        socket.non_blocking(true, ignored);
        char drop[4096];
        socket.read_some(asio::buffer(drop), ignored);
        socket.write_some(asio::buffer(response), ignored);
        socket.shutdown(tcp::socket::shutdown_send, ignored);
        socket.close(ignored);
    }

    std::string host;
    AccessLog accessLog;
    HttpRouter router;
    SessionContext context;
    int maxConnections = 0;
    std::atomic<int> port{0};
    std::thread thread;
    std::mutex stopMutex;
    // Last: its handlers (and the sessions they hold) go before what they refer to.
    asio::io_context io;
    tcp::acceptor acceptor{io};
    asio::steady_timer pause{io};
};

HttpServer::HttpServer(GameService& service, std::string host, HttpLimits limits)
    : impl_(std::make_unique<Impl>(service, std::move(host), limits)) {}

HttpServer::~HttpServer() { Stop(); }

int HttpServer::Bind(int port) {
    Impl& impl = *impl_;
    try {
        tcp::resolver resolver(impl.io);
        const tcp::endpoint endpoint =
            resolver.resolve(impl.host, std::to_string(port), tcp::resolver::passive).begin()->endpoint();
        impl.acceptor.open(endpoint.protocol());
        impl.acceptor.set_option(tcp::acceptor::reuse_address(true));
        impl.acceptor.bind(endpoint);
        impl.acceptor.listen(asio::socket_base::max_listen_connections);
    } catch (const std::exception& error) {
        boost::system::error_code ignored;
        impl.acceptor.close(ignored);
        throw std::runtime_error("cannot listen on " + impl.host + ":" + std::to_string(port) + ": " + error.what());
    }
    impl.maxConnections = ReserveDescriptors(std::max(1, impl.context.limits.maxConnections));
    if (impl.maxConnections < impl.context.limits.maxConnections) {
        Log::Warning("[HttpServer] the descriptor limit allows " + std::to_string(impl.maxConnections) +
                     " connections");
    }
    impl.port = impl.acceptor.local_endpoint().port();
    return impl.port;
}

void HttpServer::Run() {
    Impl& impl = *impl_;
    impl.Accept();
    const int configured = impl.context.limits.threads;
    const int threads = configured > 0 ? configured
                                       : std::clamp(static_cast<int>(std::thread::hardware_concurrency()), 2, 32);
    std::vector<std::thread> workers;
    for (int i = 1; i < threads; ++i) workers.emplace_back([&impl] { impl.io.run(); });
    impl.io.run();
    for (auto& worker : workers) worker.join();
}

int HttpServer::Start(int port) {
    const int bound = Bind(port);
    impl_->thread = std::thread([this] { Run(); });
    return bound;
}

void HttpServer::Stop() {
    std::lock_guard lock(impl_->stopMutex);
    impl_->io.stop();
    if (impl_->thread.joinable()) impl_->thread.join();
}

const std::string& HttpServer::Host() const { return impl_->host; }

int HttpServer::Port() const { return impl_->port; }

}  // namespace orv::server
