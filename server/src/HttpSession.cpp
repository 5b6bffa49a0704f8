#include "HttpSession.h"

#include <boost/asio/dispatch.hpp>
#include <boost/asio/write.hpp>
#include <boost/beast/http/read.hpp>
#include <boost/beast/http/write.hpp>

#include "AccessLog.h"
#include "GameService.h"
#include "HttpRouter.h"

namespace orv::server {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;

namespace {

constexpr size_t kFirstRead = 1024;
// After a refusal the rest of the request is read and dropped for a while, so the client
// gets to read the answer instead of a reset.
constexpr auto kLingerTime = std::chrono::seconds(2);
constexpr size_t kLingerBytes = 1024 * 1024;
constexpr size_t kLingerChunk = 16 * 1024;
constexpr std::string_view kContinue = "HTTP/1.1 100 Continue\r\n\r\n";

bool Iequals(std::string_view a, std::string_view b) { return beast::iequals(a, b); }

}  // namespace

HttpSession::HttpSession(asio::ip::tcp::socket socket, SessionContext& context)
    : context_(context),
      stream_(std::move(socket)),
      deadline_(stream_.get_executor()),
      buffer_(static_cast<size_t>(context.limits.maxHeaderBytes) + GameService::kMaxBodyBytes + kFirstRead) {
    beast::error_code error;
    const auto peer = stream_.socket().remote_endpoint(error);
    if (!error) address_ = peer.address().to_string();
    // Headers and body leave in one write, but the next response must not wait for the
    // peer's delayed acknowledgement either.
    stream_.socket().set_option(asio::ip::tcp::no_delay(true), error);
}

HttpSession::~HttpSession() {
    ReleaseBody();
    --context_.connections;
}

void HttpSession::ReleaseBody() {
    context_.bodyBytes -= bodyReserved_;
    bodyReserved_ = 0;
}

void HttpSession::Start() {
    asio::dispatch(stream_.get_executor(), [self = shared_from_this()] { self->AwaitRequest(); });
}

void HttpSession::AwaitRequest() {
    if (buffer_.size() > 0) return ReadHeader();  // a pipelined request is already here
    buffer_.shrink_to_fit();
    stream_.expires_after(std::chrono::seconds(context_.limits.idleTimeoutSeconds));
    stream_.async_read_some(buffer_.prepare(kFirstRead),
                            [self = shared_from_this()](beast::error_code error, size_t received) {
                                if (error) return self->stream_.close();
                                self->buffer_.commit(received);
                                self->ReadHeader();
                            });
}

void HttpSession::ReadHeader() {
    started_ = std::chrono::steady_clock::now();
    method_.clear();
    path_.clear();
    parser_.emplace();
    parser_->header_limit(static_cast<uint32_t>(context_.limits.maxHeaderBytes));
    parser_->body_limit(GameService::kMaxBodyBytes);
    // One deadline for the whole request, headers and body: reads that each bring a
    // little do not move it. It cancels the read and leaves the socket open for the 408.
    late_ = false;
    stream_.expires_never();
    deadline_.expires_after(std::chrono::seconds(context_.limits.requestTimeoutSeconds));
    deadline_.async_wait([self = shared_from_this(), request = ++requests_](beast::error_code error) {
        if (error || request != self->requests_ || !self->parser_) return;
        self->late_ = true;
        beast::error_code ignored;
        self->stream_.socket().cancel(ignored);
    });
    http::async_read_header(stream_, buffer_, *parser_,
                            [self = shared_from_this()](beast::error_code error, size_t) { self->OnHeader(error); });
}

bool HttpSession::LateRequest() {
    if (!late_) return false;
    Refuse(408, "malformed",
           "the request was not complete within " + std::to_string(context_.limits.requestTimeoutSeconds) + " s");
    return true;
}

void HttpSession::OnHeader(beast::error_code error) {
    if (LateRequest()) return;
    if (error == http::error::end_of_stream || error == asio::error::connection_reset) return stream_.close();
    if (error == http::error::header_limit || error == http::error::buffer_overflow) {
        return Refuse(431, "too-large", "request headers larger than " +
                                            std::to_string(context_.limits.maxHeaderBytes) + " bytes");
    }
    if (error == http::error::body_limit) return Refuse(413, "too-large", "request body larger than 256 KiB");
    if (error) return Refuse(400, "malformed", "unreadable request");

    const Request& request = parser_->get();
    method_ = std::string(request.method_string());
    const std::string_view target = request.target();
    path_ = std::string(target.substr(0, target.find('?')));
    if (std::distance(request.begin(), request.end()) > context_.limits.maxHeaderCount) {
        return Refuse(431, "too-large",
                      "more than " + std::to_string(context_.limits.maxHeaderCount) + " request headers");
    }
    if (request.find(http::field::transfer_encoding) != request.end()) {
        return Refuse(411, "malformed", "a request body needs a Content-Length");
    }
    const auto encoding = request.find(http::field::content_encoding);
    if (encoding != request.end() && !Iequals(encoding->value(), "identity")) {
        return Refuse(415, "malformed", "request bodies must not be compressed (Content-Encoding)");
    }
    const auto length = static_cast<int64_t>(parser_->content_length().value_or(0));
    if (length > 0) {
        const int64_t budget = int64_t{context_.limits.bodyMemoryMiB} * 1024 * 1024;
        if (context_.bodyBytes.fetch_add(length) + length > budget) {
            context_.bodyBytes -= length;
            return Refuse(503, "unavailable", "the server is reading too many bodies at once; retry later", 1);
        }
        bodyReserved_ = length;
    }
    const auto expect = request.find(http::field::expect);
    if (expect != request.end() && Iequals(expect->value(), "100-continue")) {
        asio::async_write(stream_, asio::buffer(kContinue.data(), kContinue.size()),
                          [self = shared_from_this()](beast::error_code failed, size_t) {
                              if (failed) return self->stream_.close();
                              self->ReadBody();
                          });
        return;
    }
    ReadBody();
}

void HttpSession::ReadBody() {
    http::async_read(stream_, buffer_, *parser_,
                     [self = shared_from_this()](beast::error_code error, size_t) { self->OnBody(error); });
}

void HttpSession::OnBody(beast::error_code error) {
    if (LateRequest()) return;
    deadline_.cancel();
    ReleaseBody();
    if (error == http::error::body_limit || error == http::error::buffer_overflow) {
        return Refuse(413, "too-large", "request body larger than 256 KiB");
    }
    if (error) return stream_.close();

    const Request request = parser_->release();
    parser_.reset();
    const auto authorization = request.find(http::field::authorization);
    const auto contentType = request.find(http::field::content_type);
    const auto field = [&](http::field name) {
        const auto found = request.find(name);
        return found == request.end() ? std::string_view() : found->value();
    };
    const RouteRequest route{
        .method = request.method_string(),
        .target = request.target(),
        .authorization = authorization == request.end() ? std::string_view() : authorization->value(),
        .contentType = contentType == request.end() ? std::string_view() : contentType->value(),
        .body = request.body(),
        .address = address_,
        .host = field(http::field::host),
        .origin = field(http::field::origin),
        .referer = field(http::field::referer),
    };
    response_.version(request.version());
    Send(context_.router.Handle(route), request.keep_alive());
}

void HttpSession::Send(const RouteReply& reply, bool keepAlive) {
    response_.result(static_cast<unsigned>(reply.status));
    response_.set(http::field::content_type, reply.contentType);
    if (reply.retryAfter > 0) response_.set(http::field::retry_after, std::to_string(reply.retryAfter));
    for (const auto& [name, value] : reply.headers) response_.set(name, value);
    response_.body() = reply.body;
    response_.keep_alive(keepAlive);
    response_.prepare_payload();
    context_.log.Record(method_.empty() ? "-" : method_, path_, reply.status,
                        std::chrono::steady_clock::now() - started_, reply.playerId);

    stream_.expires_after(std::chrono::seconds(context_.limits.requestTimeoutSeconds));
    http::async_write(stream_, response_, [self = shared_from_this(), keepAlive](beast::error_code error, size_t) {
        if (error) return self->stream_.close();
        if (!keepAlive) return self->Close();
        self->response_ = {};
        self->AwaitRequest();
    });
}

void HttpSession::Refuse(int status, const char* kind, const std::string& message, int retryAfter) {
    deadline_.cancel();
    ReleaseBody();
    parser_.reset();
    buffer_.clear();
    Send(HttpRouter::Error(status, kind, message, retryAfter), false);
}

void HttpSession::Close() {
    beast::error_code ignored;
    stream_.socket().shutdown(asio::ip::tcp::socket::shutdown_send, ignored);
    stream_.expires_after(kLingerTime);
    drain_ = std::make_unique<char[]>(kLingerChunk);
    Linger(0);
}

void HttpSession::Linger(size_t drained) {
    stream_.async_read_some(asio::buffer(drain_.get(), kLingerChunk),
                            [self = shared_from_this(), drained](beast::error_code error, size_t received) {
                                if (error || drained + received > kLingerBytes) return self->stream_.close();
                                self->Linger(drained + received);
                            });
}

}  // namespace orv::server
