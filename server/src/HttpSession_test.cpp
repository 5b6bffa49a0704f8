// Hostile and malformed requests against the transport's limits, over raw sockets.
#include "server/HttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "server/ConnectionTable.h"
#include "server/Transaction.h"
#include "testing/server/ServiceFixture.h"

namespace orv::server {
namespace {

using namespace std::chrono_literals;
using platform::Json;

// A plain TCP connection to the server, from `source` (another loopback address stands for
// another peer) with a receive buffer of `receiveBuffer` bytes when given.
class RawClient {
public:
    explicit RawClient(int port, const char* source = nullptr, int receiveBuffer = 0)
        : fd_(::socket(AF_INET, SOCK_STREAM, 0)) {
        if (receiveBuffer > 0) ::setsockopt(fd_, SOL_SOCKET, SO_RCVBUF, &receiveBuffer, sizeof receiveBuffer);
        if (source != nullptr) {
            sockaddr_in local{};
            local.sin_family = AF_INET;
            ::inet_pton(AF_INET, source, &local.sin_addr);
            ::bind(fd_, reinterpret_cast<sockaddr*>(&local), sizeof local);
        }
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<uint16_t>(port));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        connected_ = ::connect(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    }
    ~RawClient() { ::close(fd_); }
    RawClient(const RawClient&) = delete;
    RawClient& operator=(const RawClient&) = delete;

    bool Connected() const { return connected_; }
    bool Send(std::string_view text) {
        while (!text.empty()) {
            const ssize_t sent = ::send(fd_, text.data(), text.size(), MSG_NOSIGNAL);
            if (sent <= 0) return false;
            text.remove_prefix(static_cast<size_t>(sent));
        }
        return true;
    }
    // One whole response, or what came until the peer closed or `wait` passed.
    std::string Response(std::chrono::milliseconds wait = 5000ms) {
        const auto deadline = std::chrono::steady_clock::now() + wait;
        std::string text = std::move(pending_);
        pending_.clear();
        size_t length = 0;
        while ((length = Complete(text)) == 0) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
            pollfd readable{fd_, POLLIN, 0};
            if (left.count() <= 0 || ::poll(&readable, 1, static_cast<int>(left.count())) <= 0) break;
            char chunk[65536];
            const ssize_t got = ::recv(fd_, chunk, sizeof chunk, 0);
            if (got <= 0) break;
            text.append(chunk, static_cast<size_t>(got));
        }
        if (length > 0) {
            pending_ = text.substr(length);  // the start of a pipelined response
            text.resize(length);
        }
        return text;
    }
    // The status of a response whose first bytes come within `wait`, reading no more of it.
    int PeekStatus(std::chrono::milliseconds wait = 3000ms) {
        pollfd readable{fd_, POLLIN, 0};
        if (::poll(&readable, 1, static_cast<int>(wait.count())) <= 0) return 0;
        char head[12];
        const ssize_t got = ::recv(fd_, head, sizeof head, MSG_WAITALL);
        return got == sizeof head ? Status(std::string(head, sizeof head)) : 0;
    }
    // Whether the peer has closed the connection (within `wait`).
    bool Closed(std::chrono::milliseconds wait) {
        pollfd readable{fd_, POLLIN, 0};
        if (::poll(&readable, 1, static_cast<int>(wait.count())) <= 0) return false;
        char chunk[4096];
        return ::recv(fd_, chunk, sizeof chunk, MSG_DONTWAIT) <= 0;
    }

    // The prefix is nine characters long, so the code is at positions 9 to 11. An empty or foreign
    // answer gives 0, which no test expects, so a timeout shows up as a wrong status.
    static int Status(const std::string& response) {
        return response.rfind("HTTP/1.1 ", 0) == 0 ? std::stoi(response.substr(9, 3)) : 0;
    }
    static std::string Body(const std::string& response) {
        const size_t end = response.find("\r\n\r\n");
        return end == std::string::npos ? "" : response.substr(end + 4);
    }

private:
    // The length of the first whole response in `text`; 0 while incomplete.
    static size_t Complete(const std::string& text) {
        // Takes the header end plus the announced length. With the blank line found at 90 and a
        // length of 20, the response needs 90 + 4 + 20 = 114 bytes: 100 received give 0, 150 give
        // 114.
        const size_t end = text.find("\r\n\r\n");
        if (end == std::string::npos) return 0;
        const size_t length = text.find("Content-Length: ");
        // Without a length in the header the response counts as ending at the blank line. A match
        // beyond the header belongs to a body or a later response and must not be used.
        if (length == std::string::npos || length > end) return end + 4;
        const size_t total = end + 4 + std::stoul(text.substr(length + 16));
        return text.size() >= total ? total : 0;
    }

    int fd_;
    std::string pending_;
    bool connected_ = false;
};

// One second per request keeps the timeout tests short, while the much longer idle time lets them
// tell the two limits apart. Two threads are few enough for a handful of slow clients to outnumber
// them.
HttpLimits TightLimits() {
    HttpLimits limits;
    limits.maxConnections = 64;
    limits.requestTimeoutSeconds = 1;
    limits.idleTimeoutSeconds = 30;
    limits.threads = 2;
    return limits;
}

class HttpSessionTest : public ::testing::Test {
protected:
    // Derived fixtures pass their own limits through this constructor, since the server takes them
    // when it is built.
    explicit HttpSessionTest(HttpLimits limits = TightLimits()) : server(fixture.Service(), "127.0.0.1", limits) {}
    void SetUp() override { port = server.Start(0); }
    void TearDown() override { server.Stop(); }

    // One request on a fresh connection.
    std::string Exchange(const std::string& request, std::chrono::milliseconds wait = 5000ms) {
        // The client is destroyed on return, so each exchange closes its connection and frees its
        // place under the cap.
        RawClient client(port);
        EXPECT_TRUE(client.Connected());
        client.Send(request);
        return client.Response(wait);
    }
    // Asks on a new connection, so it also shows that the server still accepts. Any other status,
    // or no answer within two seconds, counts as unhealthy.
    bool Healthy() { return RawClient::Status(Exchange("GET /healthz HTTP/1.1\r\nHost: x\r\n\r\n", 2000ms)) == 200; }
    std::string SignIn() {
        const std::string response = Exchange("POST /v1/auth/anonymous HTTP/1.1\r\nHost: x\r\nContent-Length: 2\r\n\r\n{}");
        return platform::ParseJson(RawClient::Body(response))->at("token");
    }

    // Must stay declared before server, which is built from fixture.Service() and has to be
    // destroyed first.
    ServiceFixture fixture{ServerSettings{"admin-token", "", "", ""}};
    HttpServer server;
    int port = 0;
};

TEST_F(HttpSessionTest, HostileRequestsAreRefusedAndTheServerStaysUp) {
    std::string manyHeaders = "GET /healthz HTTP/1.1\r\nHost: x\r\n";
    // These 150 lines come to 1390 bytes, far below the size of the huge header case, so it is
    // their number that is refused.
    for (int i = 0; i < 150; ++i) manyHeaders += "X-" + std::to_string(i) + ": 1\r\n";
    // 835 bytes of brotli once inflated to gigabytes; no compressed body is read at all.
    const std::string compressed = std::string(835, '\x8b');
    // The statuses differ by the check that should catch the request. The announced body of 300000
    // bytes is never sent: the 413 has to come from the header alone, as 300000 is above 262144.
    const struct {
        const char* name;
        std::string request;
        int status;
    } cases[] = {
        {"huge header", "GET /healthz HTTP/1.1\r\nHost: x\r\nX-Big: " + std::string(40000, 'a') + "\r\n\r\n", 431},
        {"too many headers", manyHeaders + "\r\n", 431},
        {"gzip body", "POST /v1/analytics/events HTTP/1.1\r\nHost: x\r\nContent-Encoding: gzip\r\nContent-Length: 835\r\n\r\n" +
                          compressed, 415},
        {"brotli body", "PUT /v1/player/items HTTP/1.1\r\nHost: x\r\nContent-Encoding: br\r\nContent-Length: 835\r\n\r\n" +
                            compressed, 415},
        {"chunked body", "POST /v1/auth/anonymous HTTP/1.1\r\nHost: x\r\nTransfer-Encoding: chunked\r\n\r\n2\r\n{}\r\n0\r\n\r\n",
         411},
        {"announced body over the limit", "PUT /v1/player/items HTTP/1.1\r\nHost: x\r\nContent-Length: 300000\r\n\r\n", 413},
        {"not HTTP", "\x16\x03\x01\x02\x00\x01\x00\x01\xfc\x03\x03 hello\r\n\r\n", 400},
        {"bad length", "POST /v1/auth/anonymous HTTP/1.1\r\nHost: x\r\nContent-Length: -5\r\n\r\n", 400},
    };
    // Even a request that could not be parsed must get a JSON error with a message, and must be
    // told that the connection closes.
    for (const auto& c : cases) {
        const std::string response = Exchange(c.request);
        EXPECT_EQ(RawClient::Status(response), c.status) << c.name << ": " << response.substr(0, 200);
        const auto body = platform::ParseJson(RawClient::Body(response));
        EXPECT_TRUE(body && (*body)["error"]["message"].is_string()) << c.name;
        EXPECT_NE(response.find("Connection: close"), std::string::npos) << c.name;
    }
    // Two of the cases are sign-ins; a player here would mean that a refused request had still
    // reached the service.
    EXPECT_TRUE(fixture.Service().Players().empty());
    EXPECT_TRUE(Healthy());
}

TEST_F(HttpSessionTest, BodiesAreLimitedWhileTheyAreRead) {
    // Without a Content-Length a request has no body: what follows is a second, broken request.
    RawClient unannounced(port);
    unannounced.Send("POST /v1/auth/anonymous HTTP/1.1\r\nHost: x\r\n\r\n");
    EXPECT_EQ(RawClient::Status(unannounced.Response()), 200);
    // A bracket cannot be part of a method name, so parsing fails at once with 400, before the
    // header limit matters. The result of Send is ignored because the server may close while the
    // client is still writing.
    unannounced.Send(std::string(300 * 1024, '['));
    EXPECT_EQ(RawClient::Status(unannounced.Response()), 400);

    // A body longer than announced: the rest is read as the next request, and refused at
    // the header limit.
    RawClient longer(port);
    // Unlike the bracket above, an x is a valid method character, so the parser keeps looking for
    // the end of the name until the header limit stops it.
    longer.Send("POST /v1/auth/anonymous HTTP/1.1\r\nHost: x\r\nContent-Length: 2\r\n\r\n{}" + std::string(300 * 1024, 'x'));
    EXPECT_EQ(RawClient::Status(longer.Response()), 200);
    EXPECT_EQ(RawClient::Status(longer.Response()), 431);
    EXPECT_TRUE(Healthy());
}

TEST_F(HttpSessionTest, RangesAreIgnored) {
    // Builds far more than 12000 characters of ranges and cuts them there, which stays under the
    // header limit; the cut may fall inside a range. The answer must be the whole document with
    // 200, not a partial one.
    std::string ranges = "bytes=0-0";
    for (int i = 1; i < 2500; ++i) ranges += "," + std::to_string(i) + "-" + std::to_string(i);
    const std::string response =
        Exchange("GET /v1/remote-config HTTP/1.1\r\nHost: x\r\nRange: " + ranges.substr(0, 12000) + "\r\n\r\n");
    EXPECT_EQ(RawClient::Status(response), 200);
    EXPECT_EQ(platform::ParseJson(RawClient::Body(response)), fixture.Service().RemoteConfig());
}

TEST_F(HttpSessionTest, SlowClientsGetOneDeadlinePerRequestAndPinNoThread) {
    // More slow connections than the server has threads, each sending a header line every 300 ms.
    constexpr int kSlow = 20;
    std::vector<std::unique_ptr<RawClient>> slow;
    for (int i = 0; i < kSlow; ++i) {
        slow.push_back(std::make_unique<RawClient>(port));
        slow.back()->Send("GET /healthz HTTP/1.1\r\n");
    }
    // The five rounds take at least 1.5 seconds, longer than the one-second request limit,
    // although no client is ever silent for long. Later lines may reach a request that is already
    // refused, so their Send results are not checked.
    const auto start = std::chrono::steady_clock::now();
    bool answered = true;
    for (int line = 0; line < 5; ++line) {
        for (auto& client : slow) client->Send("X-Line: " + std::to_string(line) + "\r\n");
        // A fresh request must be served in every round, which would fail if each slow connection
        // occupied a thread.
        answered = answered && Healthy();
        std::this_thread::sleep_for(300ms);
    }
    EXPECT_TRUE(answered);
    for (auto& client : slow) {
        const std::string response = client->Response(3000ms);
        EXPECT_EQ(RawClient::Status(response), 408) << response;
    }
    // The deadline ran from the first byte, not from the last line.
    EXPECT_LT(std::chrono::steady_clock::now() - start, 2500ms);

    // Idle keep-alive connections stay open and are served whenever they ask.
    RawClient idle(port);
    idle.Send("GET /healthz HTTP/1.1\r\nHost: x\r\n\r\n");
    EXPECT_EQ(RawClient::Status(idle.Response()), 200);
    // Longer than the request limit but well within the idle limit: the deadline of the finished
    // request must not strike the waiting connection.
    std::this_thread::sleep_for(1500ms);
    idle.Send("GET /healthz HTTP/1.1\r\nHost: x\r\n\r\n");
    EXPECT_EQ(RawClient::Status(idle.Response()), 200);
}

TEST_F(HttpSessionTest, WritesWaitingForStorageDelayNoRead) {
    const std::string token = SignIn();
    const std::string bearer = "Authorization: Bearer " + token + "\r\n";
    const std::string save = "PUT /v1/player/items HTTP/1.1\r\nHost: x\r\n" + bearer +
                             "Content-Length: 28\r\n\r\n{\"items\":{\"TotalCoins\":777}}";
    // Another writer holds the database: more saves wait than the server has connection threads.
    auto holder = fixture.Connect();
    auto writing = std::make_unique<Transaction>(*holder, Transaction::Mode::Write);
    std::vector<std::unique_ptr<RawClient>> saves;
    for (int i = 0; i < 4; ++i) {
        saves.push_back(std::make_unique<RawClient>(port));
        saves.back()->Send(save);
    }
    std::this_thread::sleep_for(200ms);
    for (int i = 0; i < 8; ++i) {
        const std::string read = Exchange("GET /v1/player/items HTTP/1.1\r\nHost: x\r\n" + bearer + "\r\n", 2000ms);
        EXPECT_EQ(RawClient::Status(read), 200) << read;
    }
    EXPECT_TRUE(Healthy());
    writing->Commit();
    for (auto& client : saves) EXPECT_EQ(RawClient::Status(client->Response()), 200);
    EXPECT_EQ(fixture.Service().LoadItems(fixture.Service().Authenticate(token))["TotalCoins"], 777);
}

// A server with the limits that `Limits()` returns.
template <HttpLimits (*Limits)()>
class HttpLimitsTest : public HttpSessionTest {
protected:
    HttpLimitsTest() : HttpSessionTest(Limits()) {}
};

HttpLimits CappedLimits() {
    HttpLimits limits = TightLimits();
    limits.maxConnections = 8;
    limits.maxConnectionsPerAddress = 6;
    limits.requestTimeoutSeconds = 5;
    return limits;
}

class HttpCapTest : public HttpLimitsTest<CappedLimits> {
protected:
    // A connection from `source` in the middle of a request (busy until the request timeout).
    std::unique_ptr<RawClient> Busy(const char* source) {
        auto client = std::make_unique<RawClient>(port, source);
        client->Send("GET /healthz HTTP/1.1\r\n");
        return client;
    }
    // A keep-alive connection from `source` that was served once and now idles.
    std::unique_ptr<RawClient> Idle(const char* source) {
        auto client = std::make_unique<RawClient>(port, source);
        client->Send("GET /healthz HTTP/1.1\r\nHost: x\r\n\r\n");
        EXPECT_EQ(RawClient::Status(client->Response()), 200);
        return client;
    }
    static void ExpectBusy(RawClient& client, std::string_view message) {
        const std::string response = client.Response(2000ms);
        ASSERT_EQ(RawClient::Status(response), 503) << response;
        EXPECT_NE(response.find("Retry-After: 1"), std::string::npos);
        EXPECT_EQ(platform::ParseJson(RawClient::Body(response))->at("error").at("kind"), "unavailable");
        EXPECT_NE(response.find(message), std::string::npos) << response;
    }
};

TEST_F(HttpCapTest, OneAddressGetsItsShareAndBusyConnectionsBeyondTheCapGet503) {
    std::vector<std::unique_ptr<RawClient>> held;
    for (int i = 0; i < 6; ++i) held.push_back(Busy("127.0.0.2"));
    std::this_thread::sleep_for(200ms);  // the server has read their first bytes: they are busy
    for (int i = 0; i < 10; ++i) {
        RawClient extra(port, "127.0.0.2");
        ExpectBusy(extra, "this address");
    }
    // Others still get in, up to the server's cap.
    for (int i = 0; i < 2; ++i) held.push_back(Busy("127.0.0.3"));
    std::this_thread::sleep_for(200ms);
    RawClient beyond(port, "127.0.0.4");
    ExpectBusy(beyond, "connection limit");
    held.pop_back();
    bool served = false;
    for (int attempt = 0; attempt < 50 && !served; ++attempt) {
        served = Healthy();
        if (!served) std::this_thread::sleep_for(20ms);
    }
    EXPECT_TRUE(served);
}

TEST_F(HttpCapTest, IdleConnectionsMakeRoomLongestIdleFirst) {
    // The address's cap: its longest-idle connection goes, the newcomer is served.
    std::vector<std::unique_ptr<RawClient>> mine;
    for (int i = 0; i < 6; ++i) mine.push_back(Idle("127.0.0.2"));
    // Not before they have idled for a while: a burst of new connections closes none of its own.
    RawClient early(port, "127.0.0.2");
    ExpectBusy(early, "this address");
    std::this_thread::sleep_for(ConnectionTable::kEvictableAfter + 100ms);
    RawClient newcomer(port, "127.0.0.2");
    newcomer.Send("GET /healthz HTTP/1.1\r\nHost: x\r\n\r\n");
    EXPECT_EQ(RawClient::Status(newcomer.Response()), 200);
    EXPECT_TRUE(mine[0]->Closed(2000ms));
    mine[1]->Send("GET /healthz HTTP/1.1\r\nHost: x\r\n\r\n");
    EXPECT_EQ(RawClient::Status(mine[1]->Response()), 200);

    // The server's cap (8 open: 6 of that address, 2 busy others): the longest-idle of all goes.
    std::vector<std::unique_ptr<RawClient>> others;
    for (int i = 0; i < 2; ++i) others.push_back(Busy("127.0.0.3"));
    std::this_thread::sleep_for(ConnectionTable::kEvictableAfter + 100ms);
    RawClient third(port, "127.0.0.4");
    third.Send("GET /healthz HTTP/1.1\r\nHost: x\r\n\r\n");
    EXPECT_EQ(RawClient::Status(third.Response()), 200);
    EXPECT_TRUE(mine[2]->Closed(2000ms));  // mine[1] was served since: mine[2] idled longest
    mine[3]->Send("GET /healthz HTTP/1.1\r\nHost: x\r\n\r\n");
    EXPECT_EQ(RawClient::Status(mine[3]->Response()), 200);
}

HttpLimits SmallBodyMemory() {
    HttpLimits limits = TightLimits();
    limits.requestTimeoutSeconds = 5;
    limits.bodyMemoryMiB = 2;
    limits.bodyMemoryPerAddressMiB = 1;
    return limits;
}

class HttpBodyMemoryTest : public HttpLimitsTest<SmallBodyMemory> {
protected:
    static std::string SaveHeader(const std::string& token) {
        return "PUT /v1/player/items HTTP/1.1\r\nHost: x\r\nAuthorization: Bearer " + token +
               "\r\nContent-Length: 262144\r\n\r\n";
    }
    static std::string SaveBody() {
        const std::string json = R"({"items":{"TotalCoins":5}})";
        return std::string(262144 - json.size(), ' ') + json;
    }
};

TEST_F(HttpBodyMemoryTest, LargeBodiesAreReservedAfterTheTokenWithinTheAddressShare) {
    const std::string token = SignIn();
    // Without a valid token a large body is refused at once, unread and unreserved.
    for (const std::string& header :
         {SaveHeader("not-a-token"), std::string("PUT /v1/player/items HTTP/1.1\r\nHost: x\r\nContent-Length: 262144\r\n\r\n"),
          std::string("POST /v1/auth/anonymous HTTP/1.1\r\nHost: x\r\nContent-Length: 262144\r\n\r\n")}) {
        for (int i = 0; i < 10; ++i) {
            RawClient flood(port, "127.0.0.5");
            flood.Send(header);
            EXPECT_EQ(RawClient::Status(flood.Response(2000ms)), 401) << header;
        }
    }

    // With a token, each header reserves the largest body and sends none of it yet: four
    // fill an address's share of 1 MiB.
    std::vector<std::unique_ptr<RawClient>> pending;
    for (const char* source : {"127.0.0.2", "127.0.0.3"}) {
        for (int i = 0; i < 4; ++i) {
            pending.push_back(std::make_unique<RawClient>(port, source));
            pending.back()->Send(SaveHeader(token));
        }
        std::this_thread::sleep_for(200ms);
        RawClient over(port, source);
        over.Send(SaveHeader(token));
        const std::string refused = over.Response();
        EXPECT_EQ(RawClient::Status(refused), 503) << refused;
        EXPECT_NE(refused.find("Retry-After: 1"), std::string::npos);
    }
    // Two addresses hold the whole budget of 2 MiB: a third is refused too.
    RawClient third(port);
    third.Send(SaveHeader(token));
    EXPECT_EQ(RawClient::Status(third.Response()), 503);

    // A finished body gives its share back.
    pending.front()->Send(SaveBody());
    EXPECT_EQ(RawClient::Status(pending.front()->Response()), 200);
    RawClient next(port);
    next.Send(SaveHeader(token) + SaveBody());
    EXPECT_EQ(RawClient::Status(next.Response()), 200);
}

HttpLimits SmallAnswerMemory() {
    HttpLimits limits = TightLimits();
    limits.requestTimeoutSeconds = 5;
    limits.playerRequestsPerSecond = 0;
    limits.answerMemoryMiB = 8;
    limits.answerMemoryPerAddressMiB = 3;
    return limits;
}

using HttpAnswerMemoryTest = HttpLimitsTest<SmallAnswerMemory>;

TEST_F(HttpAnswerMemoryTest, AnswersToSlowReadersShareOneBudget) {
    const std::string token = SignIn();
    const std::string player = fixture.Service().Authenticate(token);
    for (const char* key : {"A", "B", "C", "D"}) fixture.Service().SaveItems(player, Json{{key, std::string(250000, 'a')}});
    const std::string request = "GET /v1/player/items HTTP/1.1\r\nHost: x\r\nAuthorization: Bearer " + token + "\r\n\r\n";

    // Readers with a tiny receive window that never read: each holds most of its ~1 MB answer
    // in the server; the fourth no longer fits the address's share and is refused.
    std::vector<std::unique_ptr<RawClient>> slow;
    for (int i = 0; i < 3; ++i) {
        slow.push_back(std::make_unique<RawClient>(port, "127.0.0.2", 1024));
        slow.back()->Send(request);
        EXPECT_EQ(slow.back()->PeekStatus(), 200) << i;
    }
    RawClient refused(port, "127.0.0.2", 1024);
    refused.Send(request);
    EXPECT_EQ(refused.PeekStatus(), 503);
    const std::string rest = refused.Response();
    EXPECT_NE(rest.find("Retry-After: 1"), std::string::npos) << rest;
    EXPECT_NE(rest.find("Connection: close"), std::string::npos);

    // Another peer is served whole.
    RawClient reader(port);
    reader.Send(request);
    const std::string answer = reader.Response();
    ASSERT_EQ(RawClient::Status(answer), 200);
    EXPECT_EQ(platform::ParseJson(RawClient::Body(answer))->at("items").at("D").get<std::string>().size(), 250000u);

    // A reader that goes away gives its share back.
    slow.pop_back();
    int status = 0;
    for (int attempt = 0; attempt < 50 && status != 200; ++attempt) {
        RawClient again(port, "127.0.0.2", 1024);
        again.Send(request);
        status = again.PeekStatus();
        if (status != 200) std::this_thread::sleep_for(20ms);
    }
    EXPECT_EQ(status, 200);
}

HttpLimits RateLimits() {
    HttpLimits limits = TightLimits();
    limits.signInsPerMinute = 5;
    limits.playerRequestsPerSecond = 1;
    limits.playerRequestBurst = 3;
    limits.adminFailuresBeforeBackoff = 3;
    return limits;
}

class HttpRateTest : public HttpLimitsTest<RateLimits> {
protected:
    // Checks only that Retry-After is present, because its value depends on which limit was hit
    // and when.
    static void ExpectRateLimited(const std::string& response) {
        EXPECT_EQ(RawClient::Status(response), 429) << response;
        EXPECT_NE(response.find("Retry-After: "), std::string::npos);
        EXPECT_EQ(platform::ParseJson(RawClient::Body(response))->at("error").at("kind"), "rate-limited");
    }
};

TEST_F(HttpRateTest, SignUpsPlayerRequestsAndAdminGuessesAreRated) {
    std::vector<std::string> tokens;
    // Uses up the five sign-ins of the minute; the sixth must fail without creating a player.
    for (int i = 0; i < 5; ++i) tokens.push_back(SignIn());
    ExpectRateLimited(Exchange("POST /v1/auth/anonymous HTTP/1.1\r\nHost: x\r\nContent-Length: 2\r\n\r\n{}"));
    EXPECT_EQ(fixture.Service().Players().size(), 5u);

    const std::string poll = "GET /v1/player/items HTTP/1.1\r\nHost: x\r\nAuthorization: Bearer ";
    // The burst of three is spent here. One request per second flows back, so these calls must
    // finish quickly for the fourth to be refused.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(RawClient::Status(Exchange(poll + tokens[0] + "\r\n\r\n")), 200);
    ExpectRateLimited(Exchange(poll + tokens[0] + "\r\n\r\n"));
    EXPECT_EQ(RawClient::Status(Exchange(poll + tokens[1] + "\r\n\r\n")), 200);  // each token has its own rate

    const std::string player = fixture.Service().Players().front().playerId;
    const auto grant = [&](const std::string& token) {
        // The announced 11 bytes are the exact length of the JSON body; change both together.
        return Exchange("POST /v1/admin/players/" + player + "/support-grant HTTP/1.1\r\nHost: x\r\nAuthorization: Bearer " +
                        token + "\r\nContent-Length: 11\r\n\r\n{\"coins\":5}");
    };
    EXPECT_EQ(RawClient::Status(grant("admin-token")), 200);
    // With a limit of three failures the fourth guess is still judged and gets 401; only the
    // request after it meets the block.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(RawClient::Status(grant("guess-" + std::to_string(i))), 401);
    // Blocked now, even with the right token; a second later it counts again.
    ExpectRateLimited(grant("admin-token"));
    std::this_thread::sleep_for(1100ms);
    EXPECT_EQ(RawClient::Status(grant("admin-token")), 200);
}

}  // namespace
}  // namespace orv::server
