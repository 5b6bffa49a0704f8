#pragma once
// Transport internals: included only by the HTTP transport's own .cpp files.
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/core/tcp_stream.hpp>
#include <boost/beast/http/message.hpp>
#include <boost/beast/http/parser.hpp>
#include <boost/beast/http/string_body.hpp>

#include <chrono>
#include <memory>
#include <optional>
#include <string>

#include "server/ConnectionTable.h"
#include "server/MemoryBudget.h"
#include "server/ServerSettings.h"

namespace orv::server {

class AccessLog;
class HttpRouter;
class WorkerPool;
struct RouteReply;

// What the sessions of one server share.
struct SessionContext {
    SessionContext(HttpRouter& router, AccessLog& log, const HttpLimits& limits, WorkerPool& reads, WorkerPool& writes);

    HttpRouter& router;
    AccessLog& log;
    HttpLimits limits;
    // Requests' service calls run on these, never on a connection's thread: reads apart
    // from writes, so a slow write delays no read.
    WorkerPool& reads;
    WorkerPool& writes;
    ConnectionTable connections;
    MemoryBudget bodies;   // announced lengths of the bodies being read and handled
    MemoryBudget answers;  // answers being written
};

// One keep-alive connection, all of its handlers on one single-threaded io_context. Every
// wait is asynchronous, so an idle or slow connection holds no thread: between requests the
// connection may idle for idleTimeoutSeconds (and is closed first when a cap on connections
// is reached); once a request's first byte arrives, its headers and body must be complete
// within requestTimeoutSeconds, however slowly they trickle in. Headers are limited in size
// and count, the body to GameService::kMaxBodyBytes while it is read; a body over
// HttpRouter::kMaxUncheckedBodyBytes is read only once its token is checked. Bodies being
// read and handled, and answers being written, each reserve their bytes in a budget with a
// share per address (beyond it 503 and closed); a body with a Transfer-Encoding or a
// Content-Encoding is refused unread and the connection closed. Requests are handled on the
// context's worker pools.
class HttpSession : public std::enable_shared_from_this<HttpSession> {
public:
    HttpSession(boost::asio::ip::tcp::socket socket, SessionContext& context, ConnectionTable::Id id,
                std::string address);
    ~HttpSession();
    HttpSession(const HttpSession&) = delete;
    HttpSession& operator=(const HttpSession&) = delete;

    void Start();

private:
    using Request = boost::beast::http::request<boost::beast::http::string_body>;

    void AwaitRequest();
    void ReadHeader();
    // Whether the request's deadline has passed; then it is answered 408.
    bool LateRequest();
    void OnHeader(boost::beast::error_code error);
    // After the token check of a large body: reserves it and reads it.
    void AcceptBody();
    void ReadBody();
    void OnBody(boost::beast::error_code error);
    void Send(RouteReply reply, bool keepAlive);
    // Answers a refused request and closes the connection after it.
    void Refuse(int status, const char* kind, const std::string& message, int retryAfter = 0);
    void Refuse(RouteReply reply);
    // Closes after the answer: sends FIN, then reads and drops what the peer still sends,
    // for a bounded time and amount, so it can read the answer instead of a reset.
    void Close();
    void Linger(size_t drained);
    void SetIdle(bool idle);
    // A cap on connections asks this one to go: closed now when idle, else after its answer.
    void Evict();

    SessionContext& context_;
    ConnectionTable::Id id_;
    boost::beast::tcp_stream stream_;
    boost::asio::steady_timer deadline_;
    bool late_ = false;
    bool idle_ = false;
    bool evicted_ = false;
    uint64_t requests_ = 0;
    MemoryBudget::Reservation body_;
    MemoryBudget::Reservation answer_;
    std::string verifiedPlayer_;
    std::string address_;
    boost::beast::flat_buffer buffer_;
    std::optional<boost::beast::http::request_parser<boost::beast::http::string_body>> parser_;
    boost::beast::http::response<boost::beast::http::string_body> response_;
    std::chrono::steady_clock::time_point started_;
    std::string method_;
    std::string path_;
    std::unique_ptr<char[]> drain_;
};

}  // namespace orv::server
