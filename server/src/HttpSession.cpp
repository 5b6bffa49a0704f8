/*
 * Drives one connection through a chain of asynchronous steps: wait for a first byte, read the
 * headers, reserve and read the body, handle the request on a worker pool, write the answer, then
 * wait again or close. Each pending handler holds a shared_ptr to the session, so the session
 * lives until its last operation ends. Work done on a pool is posted back to the stream's executor
 * before it changes session state, which therefore needs no lock. Refusals at any step share one
 * path that writes an error, closes the sending side and drains what still arrives.
 */
#include "server/HttpSession.h"

#include <boost/asio/dispatch.hpp>
#include <boost/asio/write.hpp>
#include <boost/beast/http/read.hpp>
#include <boost/beast/http/write.hpp>

#include "server/AccessLog.h"
#include "server/GameService.h"
#include "server/HttpRouter.h"
#include "server/WorkerPool.h"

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

constexpr int64_t kMiB = 1024 * 1024;
// The kernel's share of an answer a peer has not taken yet: fixed, so what a slow reader
// leaves unread stays in the answers' budget instead of growing the kernel's buffers.
constexpr int kSendBufferBytes = 128 * 1024;
// What an answer's status line and headers add to its body.
constexpr int64_t kAnswerHeaderBytes = 512;

}  // namespace

// The budgets take bytes while the limits are in MiB: bodyMemoryMiB = 2 becomes 2 * 1048576 =
// 2097152. The router, log and pools are held by reference and must outlive the context; the
// limits are copied.
SessionContext::SessionContext(HttpRouter& router, AccessLog& log, const HttpLimits& limits, WorkerPool& reads,
                               WorkerPool& writes)
    : router(router),
      log(log),
      limits(limits),
      reads(reads),
      writes(writes),
      connections(limits.maxConnections, limits.maxConnectionsPerAddress),
      bodies(limits.bodyMemoryMiB * kMiB, limits.bodyMemoryPerAddressMiB * kMiB),
      answers(limits.answerMemoryMiB * kMiB, limits.answerMemoryPerAddressMiB * kMiB) {}

// The buffer's maximum holds the largest allowed headers and body plus one first read. The
// deadline timer shares the stream's executor, so its handler runs where the read handlers do. The
// caller has already obtained id; the destructor gives it back.
HttpSession::HttpSession(asio::ip::tcp::socket socket, SessionContext& context, ConnectionTable::Id id,
                         std::string address)
    : context_(context),
      id_(id),
      stream_(std::move(socket)),
      deadline_(stream_.get_executor()),
      address_(std::move(address)),
      buffer_(static_cast<size_t>(context.limits.maxHeaderBytes) + GameService::kMaxBodyBytes + kFirstRead) {
    // Headers and body leave in one write, but the next response must not wait for the
    // peer's delayed acknowledgement either.
    beast::error_code error;
    // A failure to set either option is ignored: the connection still works without it.
    stream_.socket().set_option(asio::ip::tcp::no_delay(true), error);
    stream_.socket().set_option(asio::socket_base::send_buffer_size(kSendBufferBytes), error);
}

// Runs once no handler holds the session any more, so the connection counts against the caps until
// its last operation has ended.
HttpSession::~HttpSession() { context_.connections.Leave(id_); }

// Separate from the constructor because weak_from_this and shared_from_this work only once a
// shared_ptr owns the session.
void HttpSession::Start() {
    // The weak pointer keeps the table from prolonging the session's life. Posting makes Evict run
    // on the connection's executor, wherever the closer is called from.
    context_.connections.SetCloser(id_, [weak = weak_from_this()] {
        if (auto self = weak.lock()) asio::post(self->stream_.get_executor(), [self] { self->Evict(); });
    });
    asio::dispatch(stream_.get_executor(), [self = shared_from_this()] { self->AwaitRequest(); });
}

void HttpSession::SetIdle(bool idle) {
    idle_ = idle;
    context_.connections.SetIdle(id_, idle);
}

// The connection may stop being idle between the table's choice and this call. If a first byte has
// arrived by then, idle_ is false: the request is still served, and evicted_ makes Send turn
// keep-alive off.
void HttpSession::Evict() {
    evicted_ = true;
    if (idle_) stream_.close();  // the pending read ends with an error and the session with it
}

void HttpSession::AwaitRequest() {
    if (buffer_.size() > 0) return ReadHeader();  // a pipelined request is already here
    // An eviction during the last write came after Send had decided on keep-alive, so it takes
    // effect here.
    if (evicted_) return stream_.close();
    // The buffer is empty here; an idle connection gives back the memory its last request needed.
    buffer_.shrink_to_fit();
    stream_.expires_after(std::chrono::seconds(context_.limits.idleTimeoutSeconds));
    SetIdle(true);
    // Reads at most kFirstRead bytes before any parser exists, so the wait for a request falls
    // under the idle timeout and the request's deadline starts only in ReadHeader.
    stream_.async_read_some(buffer_.prepare(kFirstRead),
                            [self = shared_from_this()](beast::error_code error, size_t received) {
                                self->SetIdle(false);
                                if (error) return self->stream_.close();
                                self->buffer_.commit(received);
                                self->ReadHeader();
                            });
}

void HttpSession::ReadHeader() {
    started_ = std::chrono::steady_clock::now();
    // Cleared so that a request refused before its headers are parsed is not logged under the
    // previous request's method and path.
    method_.clear();
    path_.clear();
    parser_.emplace();
    parser_->header_limit(static_cast<uint32_t>(context_.limits.maxHeaderBytes));
    // A Content-Length above this limit already fails the header read, which is how OnHeader comes
    // to answer 413 before any body is read.
    parser_->body_limit(GameService::kMaxBodyBytes);
    // One deadline for the whole request, headers and body: reads that each bring a
    // little do not move it. It cancels the read and leaves the socket open for the 408.
    late_ = false;
    // The stream's own timeout would close the socket, and no 408 could be written; only the
    // separate timer may end this read.
    stream_.expires_never();
    deadline_.expires_after(std::chrono::seconds(context_.limits.requestTimeoutSeconds));
    // An expiry may already be queued when its request finishes. The number tells it apart: if the
    // timer of request 1 runs once requests_ is 2, it does nothing. A missing parser_ means the
    // request was read or refused in the meantime.
    deadline_.async_wait([self = shared_from_this(), request = ++requests_](beast::error_code error) {
        if (error || request != self->requests_ || !self->parser_) return;
        self->late_ = true;
        beast::error_code ignored;
        self->stream_.socket().cancel(ignored);
    });
    http::async_read_header(stream_, buffer_, *parser_,
                            [self = shared_from_this()](beast::error_code error, size_t) { self->OnHeader(error); });
}

// Completion handlers ask this before looking at their error, because a read cancelled by the
// deadline reports an abort that would otherwise be answered 400 or closed without an answer.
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

    // This refers into parser_, which Refuse destroys, so the method and path are copied out for
    // the log and the metrics. The path drops the query: "/a?b=1" is recorded as "/a".
    const Request& request = parser_->get();
    method_ = std::string(request.method_string());
    const std::string_view target = request.target();
    path_ = std::string(target.substr(0, target.find('?')));
    if (std::distance(request.begin(), request.end()) > context_.limits.maxHeaderCount) {
        return Refuse(431, "too-large",
                      "more than " + std::to_string(context_.limits.maxHeaderCount) + " request headers");
    }
    // Without an announced length there would be nothing to reserve before reading.
    if (request.find(http::field::transfer_encoding) != request.end()) {
        return Refuse(411, "malformed", "a request body needs a Content-Length");
    }
    const auto encoding = request.find(http::field::content_encoding);
    if (encoding != request.end() && !Iequals(encoding->value(), "identity")) {
        return Refuse(415, "malformed", "request bodies must not be compressed (Content-Encoding)");
    }
    // A request without Content-Length counts as length 0 and reserves nothing.
    const auto length = static_cast<int64_t>(parser_->content_length().value_or(0));
    if (length <= HttpRouter::kMaxUncheckedBodyBytes) return AcceptBody();
    // A large body is reserved and read only once its token is checked (a storage read).
    const auto authorization = request.find(http::field::authorization);
    // The closure owns copies of the strings, so the worker does not touch parser_. No read is
    // pending meanwhile: the unread body waits until the posted handler calls AcceptBody.
    context_.reads.Post([self = shared_from_this(), length, method = method_, target = std::string(request.target()),
                         authorization = authorization == request.end() ? std::string() : std::string(authorization->value())] {
        const RouteRequest head{.method = method,
                                .target = target,
                                .authorization = authorization,
                                .contentType = {},
                                .body = {},
                                .address = self->address_,
                                .host = {},
                                .origin = {},
                                .referer = {},
                                .cookie = {},
                                .forwardedProto = {},
                                .verifiedPlayer = {}};
        std::string player;
        auto refusal = self->context_.router.Admit(head, length, player);
        asio::post(self->stream_.get_executor(), [self, refusal = std::move(refusal), player = std::move(player)]() mutable {
            // The deadline kept running during the token check; with no read to cancel, it only
            // set late_.
            if (self->LateRequest()) return;
            if (refusal) return self->Refuse(std::move(*refusal));
            self->verifiedPlayer_ = std::move(player);
            self->AcceptBody();
        });
    });
}

void HttpSession::AcceptBody() {
    const Request& request = parser_->get();
    const auto length = static_cast<int64_t>(parser_->content_length().value_or(0));
    if (length > 0) {
        // With a share of 1 MiB per address, four bodies of 262144 bytes fit and a fifth gets 503.
        // The reservation is held until the request has been handled, not just read.
        body_ = context_.bodies.Reserve(address_, length);
        if (!body_) return Refuse(503, "unavailable", "the server is reading too many bodies at once; retry later", 1);
    }
    // The go-ahead is sent only after the checks and the reservation, so a client that waits for
    // it never sends a body that is refused here. ReadBody then follows from the write's handler,
    // hence the return.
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

// Continues with the same parser and buffer, so body bytes that arrived with the headers are used.
// Bytes beyond the body stay in buffer_ as the start of the next request.
void HttpSession::ReadBody() {
    http::async_read(stream_, buffer_, *parser_,
                     [self = shared_from_this()](beast::error_code error, size_t) { self->OnBody(error); });
}

void HttpSession::OnBody(beast::error_code error) {
    if (LateRequest()) return;
    // The deadline covers receiving the request, not the time spent handling it.
    deadline_.cancel();
    if (error == http::error::body_limit || error == http::error::buffer_overflow) {
        return Refuse(413, "too-large", "request body larger than 256 KiB");
    }
    if (error) return stream_.close();

    // On the heap and shared because route is built from views into it: the closure carries both
    // to the worker, and the request must keep its address until the reply is posted back.
    auto request = std::make_shared<Request>(parser_->release());
    parser_.reset();
    const auto authorization = request->find(http::field::authorization);
    const auto contentType = request->find(http::field::content_type);
    const auto field = [&](const auto& name) {
        const auto found = request->find(name);
        return found == request->end() ? std::string_view() : found->value();
    };
    const RouteRequest route{
        .method = request->method_string(),
        .target = request->target(),
        .authorization = authorization == request->end() ? std::string_view() : authorization->value(),
        .contentType = contentType == request->end() ? std::string_view() : contentType->value(),
        .body = request->body(),
        .address = address_,
        .host = field(http::field::host),
        .origin = field(http::field::origin),
        .referer = field(http::field::referer),
        .cookie = field(http::field::cookie),
        .forwardedProto = field("X-Forwarded-Proto"),
        .verifiedPlayer = verifiedPlayer_,
    };
    // Set before Send, since the keep-alive header depends on the version. Earlier refusals use
    // the default of a fresh response_.
    response_.version(request->version());
    WorkerPool& pool = HttpRouter::Writes(route) ? context_.writes : context_.reads;
    // Nothing is read while the worker runs, so pipelined requests are handled one at a time and
    // answered in order.
    pool.Post([self = shared_from_this(), request, route] {
        RouteReply reply = self->context_.router.Handle(route);
        asio::post(self->stream_.get_executor(), [self, request, reply = std::move(reply)]() mutable {
            self->body_.Reset();  // the request, body and all, is done with
            self->verifiedPlayer_.clear();
            self->Send(std::move(reply), request->keep_alive());
        });
    });
}

void HttpSession::Send(RouteReply reply, bool keepAlive) {
    keepAlive = keepAlive && !evicted_;
    // The answer waits in memory until the peer has taken it: within the answers' budget,
    // else the connection is refused and closed.
    answer_ = context_.answers.Reserve(address_, static_cast<int64_t>(reply.body.size()) + kAnswerHeaderBytes);
    if (!answer_) {
        reply = HttpRouter::Error(503, "unavailable", "the server is writing too many answers at once; retry later", 1);
        keepAlive = false;
    }
    response_.result(static_cast<unsigned>(reply.status));
    response_.set(http::field::content_type, reply.contentType);
    if (reply.retryAfter > 0) response_.set(http::field::retry_after, std::to_string(reply.retryAfter));
    // Setting a field replaces one of the same name, so a header from the reply wins over those
    // set above.
    for (const auto& [name, value] : reply.headers) response_.set(name, value);
    response_.body() = std::move(reply.body);
    response_.keep_alive(keepAlive);
    // Derives Content-Length from the body, so it must come after the body is in place.
    response_.prepare_payload();
    // Recorded before the write: the duration ends when the answer is ready, not when the peer has
    // it.
    context_.log.Record(method_.empty() ? "-" : method_, path_, reply.status,
                        std::chrono::steady_clock::now() - started_, reply.playerId);

    // One deadline for the whole write; a peer that takes the answer too slowly is disconnected.
    stream_.expires_after(std::chrono::seconds(context_.limits.requestTimeoutSeconds));
    http::async_write(stream_, response_, [self = shared_from_this(), keepAlive](beast::error_code error, size_t) {
        // Frees the body before its reservation is returned, and keeps headers such as Retry-After
        // out of the next answer. Until here response_ must stay untouched, because the write
        // refers to it.
        self->response_ = {};
        self->answer_.Reset();
        if (error) return self->stream_.close();
        if (!keepAlive) return self->Close();
        self->AwaitRequest();
    });
}

void HttpSession::Refuse(int status, const char* kind, const std::string& message, int retryAfter) {
    Refuse(HttpRouter::Error(status, kind, message, retryAfter));
}

// Keep-alive is always off here: the rest of the request may be unread, so the start of a next one
// is unknown. Dropping parser_ also disarms an expiry that is already queued.
void HttpSession::Refuse(RouteReply reply) {
    deadline_.cancel();
    body_.Reset();
    parser_.reset();
    buffer_.clear();
    context_.router.Metrics().Request(method_, path_, reply.status, std::chrono::steady_clock::now() - started_);
    Send(std::move(reply), false);
}

void HttpSession::Close() {
    beast::error_code ignored;
    stream_.socket().shutdown(asio::ip::tcp::socket::shutdown_send, ignored);
    // Set once and not renewed by Linger, so it bounds the whole drain.
    stream_.expires_after(kLingerTime);
    drain_ = std::make_unique<char[]>(kLingerChunk);
    Linger(0);
}

// Each read starts from the previous one's handler, so the stack does not grow. 64 full chunks of
// 16 KiB make exactly 1 MiB and are still accepted; the next byte closes the connection, as do an
// error, the timeout or the peer's own close.
void HttpSession::Linger(size_t drained) {
    stream_.async_read_some(asio::buffer(drain_.get(), kLingerChunk),
                            [self = shared_from_this(), drained](beast::error_code error, size_t received) {
                                if (error || drained + received > kLingerBytes) return self->stream_.close();
                                self->Linger(drained + received);
                            });
}

}  // namespace orv::server
