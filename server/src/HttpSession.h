#pragma once
// Transport internals: included only by the HTTP transport's own .cpp files.
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/core/tcp_stream.hpp>
#include <boost/beast/http/message.hpp>
#include <boost/beast/http/parser.hpp>
#include <boost/beast/http/string_body.hpp>

#include <atomic>
#include <chrono>
#include <memory>
#include <optional>
#include <string>

#include "ServerSettings.h"

namespace orv::server {

class AccessLog;
class HttpRouter;
struct RouteReply;

// What the sessions of one server share.
struct SessionContext {
    HttpRouter& router;
    AccessLog& log;
    HttpLimits limits;
    std::atomic<int> connections{0};
    std::atomic<int64_t> bodyBytes{0};  // announced lengths of the bodies being read
    std::atomic<int64_t> answerBytes{0};  // bodies of the answers being written
};

// One keep-alive connection, all of its handlers on one single-threaded io_context. Every
// wait is asynchronous, so an idle or slow connection holds no thread: between requests the connection may idle for idleTimeoutSeconds; once
// a request's first byte arrives, its headers and body must be complete within
// requestTimeoutSeconds, however slowly they trickle in. Headers are limited in size and
// count, the body to GameService::kMaxBodyBytes while it is read, and all bodies being read
// at once to bodyMemoryMiB (beyond it 503: the parser reserves the announced length up
// front); a body with a Transfer-Encoding or a Content-Encoding is refused unread and the
// connection closed.
class HttpSession : public std::enable_shared_from_this<HttpSession> {
public:
    HttpSession(boost::asio::ip::tcp::socket socket, SessionContext& context);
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
    void ReadBody();
    void OnBody(boost::beast::error_code error);
    void Send(const RouteReply& reply, bool keepAlive);
    // Answers a refused request and closes the connection after it.
    void Refuse(int status, const char* kind, const std::string& message, int retryAfter = 0);
    // Closes after the answer: sends FIN, then reads and drops what the peer still sends,
    // for a bounded time and amount, so it can read the answer instead of a reset.
    void Close();
    void Linger(size_t drained);
    void ReleaseBody();

    SessionContext& context_;
    boost::beast::tcp_stream stream_;
    boost::asio::steady_timer deadline_;
    bool late_ = false;
    uint64_t requests_ = 0;
    int64_t bodyReserved_ = 0;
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
