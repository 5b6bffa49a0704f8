/*
 * Runs the network side of the server on Boost.Asio: it accepts connections, hands each admitted
 * one to a session, and refuses those beyond the limits with a ready-made 503. Bind() opens the
 * listening port and fits the connection limit to the process's descriptor limit; Run() then
 * starts the accept chain and runs one event loop per thread, the first on the calling thread.
 * Accepted sockets go round the loops in turn, and the sessions share one context built from the
 * router, the access log and the worker pools. Stop() ends the loops first and the pools after
 * them.
 */
#include "server/HttpServer.h"

#include <sys/resource.h>

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/executor_work_guard.hpp>

#include <algorithm>
#include <atomic>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

#include "platform/log/Log.h"
#include "server/AccessLog.h"
#include "server/HttpRouter.h"
#include "server/HttpSession.h"
#include "server/WorkerPool.h"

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
        // Read back because setrlimit() may fail; the result rests on the limit really in force.
        getrlimit(RLIMIT_NOFILE, &limit);
    }
    if (limit.rlim_cur == RLIM_INFINITY || limit.rlim_cur >= wanted) return connections;
    // For 1000 connections 1064 descriptors are wanted; a hard limit of 512 leaves 512 - 64 = 448
    // connections. The floor of 1 covers limits at or below the spare count.
    return std::max(1, static_cast<int>(limit.rlim_cur) - kSpareDescriptors);
}

// `message` goes into the JSON unescaped, so it must hold no quotes, backslashes or control
// characters.
std::string BusyResponse(const std::string& message) {
    const std::string body = R"({"error":{"kind":"unavailable","message":")" + message + R"("}})";
    return "HTTP/1.1 503 Service Unavailable\r\nContent-Type: application/json\r\nContent-Length: " +
           std::to_string(body.size()) + "\r\nRetry-After: 1\r\nConnection: close\r\n\r\n" + body;
}

}  // namespace

// One io_context per thread, each connection on one of them: a connection's reads and
// writes all run on one thread. Its requests run on the worker pools, so a slow storage
// call holds up no other connection.
struct HttpServer::Impl : TransportGauges {
    Impl(GameService& service, std::string host, const HttpLimits& limits, AccessLog::Sink sink)
        : host(std::move(host)),
          accessLog(std::move(sink)),
          router(service, limits),
          reads(limits.storageThreads),
          writes(limits.storageThreads),
          context(router, accessLog, limits, reads, writes) {
        router.Metrics().SetTransport(this);
        // hardware_concurrency() may return 0 when the count is unknown, which the clamp turns
        // into 2 threads; 64 cores give 32.
        const int threads = limits.threads > 0
                                ? limits.threads
                                : std::clamp(static_cast<int>(std::thread::hardware_concurrency()), 2, 32);
        for (int i = 0; i < threads; ++i) {
            loops.push_back(std::make_unique<asio::io_context>(1));
            // Without a work guard run() would return at once on a loop that has no connection
            // yet.
            busy.push_back(asio::make_work_guard(*loops.back()));
        }
        // The acceptor and the retry timer share the first loop, so accept handlers run on one
        // thread and `nextLoop` needs no lock.
        acceptor = std::make_unique<tcp::acceptor>(*loops.front());
        pause = std::make_unique<asio::steady_timer>(*loops.front());
    }

    // Keeps one accept pending, and each completion starts the next. The new socket is bound to
    // its loop before the connection arrives: with 4 loops, successive accepts use loops 0, 1, 2,
    // 3, 0.
    void Accept() {
        asio::io_context& loop = *loops[nextLoop++ % loops.size()];
        acceptor->async_accept(loop, [this](boost::system::error_code error, tcp::socket socket) {
            if (error == asio::error::operation_aborted || !acceptor->is_open()) return;
            if (error) {
                // Out of descriptors or memory: wait for connections to end rather than spin.
                Log::Warning("[HttpServer] accept failed: " + error.message());
                pause->expires_after(std::chrono::milliseconds(50));
                pause->async_wait([this](boost::system::error_code) { Accept(); });
                return;
            }
            boost::system::error_code failed;
            // The peer may be gone already; its address is then empty, and the connection is still
            // counted under that.
            const auto peer = socket.remote_endpoint(failed);
            std::string address = failed ? std::string() : peer.address().to_string();
            bool addressFull = false;
            if (auto id = context.connections.Admit(address, &addressFull)) {
                // This shared_ptr is a temporary, so the session lives on only through references
                // its pending handlers hold.
                std::make_shared<HttpSession>(std::move(socket), context, *id, std::move(address))->Start();
            } else {
                RefuseBusy(socket, addressFull);
            }
            Accept();
        });
    }

    int64_t OpenConnections() const override { return context.connections.Count(); }
    int64_t BodyBytes() const override { return context.bodies.Used(); }
    int64_t AnswerBytes() const override { return context.answers.Used(); }

    // Answers 503 without waiting: the short answer fits the new socket's send buffer.
    static void RefuseBusy(tcp::socket& socket, bool addressFull) {
        static const std::string serverFull = BusyResponse("the server is at its connection limit; retry later");
        static const std::string addressCapped =
            BusyResponse("too many connections from this address; retry later");
        const std::string& response = addressFull ? addressCapped : serverFull;
        boost::system::error_code ignored;
        // Runs on the accept loop's thread, where a blocking read or write would hold up further
        // accepts.
        socket.non_blocking(true, ignored);
        char drop[4096];
        // Takes what part of the request has arrived: closing a TCP socket with unread input can
        // send a reset, and the client may then lose the answer.
        socket.read_some(asio::buffer(drop), ignored);
        socket.write_some(asio::buffer(response), ignored);
        socket.shutdown(tcp::socket::shutdown_send, ignored);
        socket.close(ignored);
    }

    std::string host;
    AccessLog accessLog;
    HttpRouter router;
    WorkerPool reads;
    WorkerPool writes;
    SessionContext context;
    std::atomic<int> port{0};
    std::thread thread;
    std::mutex stopMutex;
    size_t nextLoop = 0;
    // After the context: pending handlers (and the sessions they hold) go first.
    std::vector<std::unique_ptr<asio::io_context>> loops;
    std::vector<asio::executor_work_guard<asio::io_context::executor_type>> busy;
    std::unique_ptr<tcp::acceptor> acceptor;
    std::unique_ptr<asio::steady_timer> pause;
};

HttpServer::HttpServer(GameService& service, std::string host, HttpLimits limits,
                       std::function<void(std::string_view text)> accessLog)
    : impl_(std::make_unique<Impl>(service, std::move(host), limits, std::move(accessLog))) {}

HttpServer::~HttpServer() { Stop(); }

int HttpServer::Bind(int port) {
    Impl& impl = *impl_;
    try {
        tcp::resolver resolver(*impl.loops.front());
        const tcp::endpoint endpoint =
            resolver.resolve(impl.host, std::to_string(port), tcp::resolver::passive).begin()->endpoint();
        impl.acceptor->open(endpoint.protocol());
        impl.acceptor->set_option(tcp::acceptor::reuse_address(true));
        impl.acceptor->bind(endpoint);
        impl.acceptor->listen(asio::socket_base::max_listen_connections);
    } catch (const std::exception& error) {
        // Closing lets a later Bind() open the acceptor again, for example on another port.
        boost::system::error_code ignored;
        impl.acceptor->close(ignored);
        throw std::runtime_error("cannot listen on " + impl.host + ":" + std::to_string(port) + ": " + error.what());
    }
    const int allowed = ReserveDescriptors(std::max(1, impl.context.limits.maxConnections));
    impl.context.connections.LimitConnections(allowed);
    if (allowed < impl.context.limits.maxConnections) {
        Log::Warning("[HttpServer] the descriptor limit allows " + std::to_string(allowed) + " connections");
    }
    // With `port` 0 the system picks the port, so the real number is read from the socket.
    impl.port = impl.acceptor->local_endpoint().port();
    return impl.port;
}

void HttpServer::Run() {
    Impl& impl = *impl_;
    // The first accept is queued before any loop runs, so it races with no handler.
    impl.Accept();
    std::vector<std::thread> workers;
    for (size_t i = 1; i < impl.loops.size(); ++i) workers.emplace_back([&impl, i] { impl.loops[i]->run(); });
    impl.loops.front()->run();
    for (auto& worker : workers) worker.join();
}

int HttpServer::Start(int port) {
    // Binding on the caller's thread lets a failure reach the caller as an exception. The socket
    // already listens on return, so early connections wait in the backlog until Run() accepts
    // them.
    const int bound = Bind(port);
    impl_->thread = std::thread([this] { Run(); });
    return bound;
}

void HttpServer::Stop() {
    // The lock keeps two callers from joining the same thread. A stopped io_context stays stopped,
    // so a later Run() on this object returns without serving.
    std::lock_guard lock(impl_->stopMutex);
    for (auto& loop : impl_->loops) loop->stop();
    if (impl_->thread.joinable()) impl_->thread.join();
    // No service call runs once Stop() returns.
    impl_->writes.Stop();
    impl_->reads.Stop();
}

const std::string& HttpServer::Host() const { return impl_->host; }

int HttpServer::Port() const { return impl_->port; }

}  // namespace orv::server
