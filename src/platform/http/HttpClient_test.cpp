/*
 * Runs the client against real servers on the loopback interface. The fixture registers its
 * routes, binds a free port and serves from a second thread; Url builds addresses for that port,
 * and TearDown stops the server and joins the thread. The folded-header test instead uses a raw
 * server that is handed its literal answer text, and the escaping test needs no server at all.
 */
#include "platform/http/HttpClient.h"

#include <thread>

#include <gtest/gtest.h>
#include <httplib.h>

#include "testing/RawHttpServer.h"

namespace orv::platform {
namespace {

// A loopback server that echoes the request and has a slow route.
class HttpClientTest : public ::testing::Test {
protected:
    void SetUp() override {
        server_.Get("/echo", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content("GET " + req.get_header_value("X-Test"), "text/plain");
        });
        // Echoes method, content type and body in one string, so a single comparison covers all
        // three; 201 sets these replies apart from the GET route's 200.
        auto echoBody = [](const httplib::Request& req, httplib::Response& res) {
            res.status = 201;
            res.set_content(req.method + " " + req.get_header_value("Content-Type") + " " + req.body, "text/plain");
        };
        server_.Post("/echo", echoBody);
        server_.Put("/echo", echoBody);
        server_.Delete("/echo", echoBody);
        server_.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
            res.status = 404;
            res.set_content("nope", "text/plain");
        });
        server_.Get("/redirect", [](const httplib::Request&, httplib::Response& res) {
            res.set_redirect("/echo");
        });
        server_.Get("/slow", [](const httplib::Request&, httplib::Response& res) {
            std::this_thread::sleep_for(std::chrono::milliseconds(800));
            res.set_content("late", "text/plain");
        });
        // Binding happens before the thread starts, so the port is known here and Url can use it.
        // Letting the system choose avoids clashes with other processes.
        port_ = server_.bind_to_any_port("127.0.0.1");
        ASSERT_GT(port_, 0);
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    void TearDown() override {
        // stop makes the listening call return, without which join would wait forever. The
        // joinable check lets TearDown run twice, as it does in the closed-port test.
        server_.stop();
        if (thread_.joinable()) thread_.join();
    }
    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

    httplib::Server server_;
    std::thread thread_;
    int port_ = 0;
};

TEST_F(HttpClientTest, SendsMethodHeadersAndBodyAndReturnsStatusAndBody) {
    HttpClient client;
    struct Case {
        std::string method;
        long status;
        std::string body;
    };
    // 300 KiB arrives in many chunks, so the body has to be joined correctly, yet stays below the
    // default response limit of 1 MiB.
    const std::string big(300 * 1024, 'x');
    for (const Case& c : {Case{"GET", 200, "GET yes"}, Case{"POST", 201, "POST application/json {\"a\":1}"},
                          Case{"PUT", 201, "PUT application/json {\"a\":1}"},
                          Case{"DELETE", 201, "DELETE application/json {\"a\":1}"}}) {
        HttpRequest request{.method = c.method, .url = Url("/echo")};
        request.headers = {{"X-Test", "yes"}, {"Content-Type", "application/json"}};
        if (c.method != "GET") request.body = "{\"a\":1}";
        const auto response = client.Send(request);
        EXPECT_TRUE(response.Received()) << c.method << " " << response.errorMessage;
        EXPECT_EQ(response.status, c.status) << c.method;
        EXPECT_EQ(response.body, c.body) << c.method;
    }
    HttpRequest large{.method = "PUT", .url = Url("/echo"), .body = big};
    large.headers = {{"Content-Type", "application/octet-stream"}};
    EXPECT_EQ(client.Send(large).body, "PUT application/octet-stream " + big);
}

TEST_F(HttpClientTest, ErrorStatusAndRedirectAreResponsesNotTransportErrors) {
    HttpClient client;
    const auto missing = client.Send({.url = Url("/missing")});
    EXPECT_TRUE(missing.Received());
    EXPECT_EQ(missing.status, 404);
    EXPECT_EQ(missing.body, "nope");
    // Following the redirect would end at /echo with status 200, so 302 shows that the client
    // stopped at the first answer.
    EXPECT_EQ(client.Send({.url = Url("/redirect")}).status, 302);
}

TEST_F(HttpClientTest, SlowServerIsATimeout) {
    HttpClient client;
    // The route sleeps for 800 ms, well past the 150 ms allowed for the whole request, while
    // connecting still succeeds.
    const auto response = client.Send({.url = Url("/slow"), .totalTimeout = std::chrono::milliseconds(150)});
    EXPECT_EQ(response.error, HttpError::Timeout);
    EXPECT_EQ(response.status, 0);
    EXPECT_FALSE(response.errorMessage.empty());
}

TEST_F(HttpClientTest, ClosedPortIsAConnectFailureAndOtherSchemesAreRefused) {
    const std::string closed = Url("/echo");
    // Stops the server by hand so that nothing listens on the port any more; the fixture calls
    // TearDown again afterwards.
    TearDown();
    HttpClient client;
    EXPECT_EQ(client.Send({.url = closed}).error, HttpError::ConnectFailed);
    // The file scheme is outside the protocols Send allows, and that curl error falls into the
    // default case of Classify.
    EXPECT_EQ(client.Send({.url = "file:///etc/hostname"}).error, HttpError::Other);
}

// Found by fuzzing: a response that opens with a folded header line, after a response with
// headers from the same client. It reads like the same answer to a fresh client, and the
// client goes on working.
TEST(HttpClientRawTest, FoldedFirstHeaderAfterAnEarlierResponse) {
    orv::testing::RawHttpServer server;
    const HttpRequest request{.url = server.Url() + "/v1/remote-config"};
    const std::string normal = "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nContent-Length: 2\r\n\r\nok";
    // The line after the status line starts with a space, so it reads as the continuation of a
    // header although none came before it.
    const std::string folded = "HTTP/.\n :\n";
    HttpClient client;
    // Repeating the pair shows that the same client still reads a normal answer after the folded
    // one.
    for (int round = 0; round < 3; ++round) {
        server.SetAnswer(normal);
        const HttpResponse first = client.Send(request);
        EXPECT_EQ(first.status, 200);
        EXPECT_EQ(first.body, "ok");
        server.SetAnswer(folded);
        const HttpResponse second = client.Send(request);
        // A new client has no earlier response behind it and serves as the reference; the test
        // demands equal results, not a particular error.
        const HttpResponse fresh = HttpClient().Send(request);
        EXPECT_EQ(second.error, fresh.error);
        EXPECT_EQ(second.status, fresh.status);
        EXPECT_EQ(second.body, fresh.body);
    }
}

TEST(HttpClientEscapeTest, ReservedCharactersAreEncoded) {
    EXPECT_EQ(HttpClient::Escape("Jackpot"), "Jackpot");
    // A space becomes %20 rather than a plus sign, and the percent sign itself is encoded too.
    EXPECT_EQ(HttpClient::Escape("a/b?c=d&e f,%"), "a%2Fb%3Fc%3Dd%26e%20f%2C%25");
    // The explicit length of 2 keeps the leading NUL in the string.
    EXPECT_EQ(HttpClient::Escape(std::string("\0x", 2)), "%00x");
}

}  // namespace
}  // namespace orv::platform
