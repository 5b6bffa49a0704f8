/*
 * Drives a real HttpServer over a loopback socket and then reads its counters back from the text
 * of GET /metrics. The fixture starts the server on a port it picks, hands out clients with or
 * without a bearer token, and stops the server after each test. Requests are made first and the
 * scrape comes last, because a scrape shows only what has already been counted. Sample then picks
 * single values out of the scraped text. The last test builds its own servers, since it needs
 * other token settings than the fixture's.
 */
#include "server/ServerMetrics.h"

#include <httplib.h>
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "server/HttpServer.h"
#include "testing/server/ServiceFixture.h"

namespace orv::server {
namespace {

using platform::Json;

// The value of the sample `series` (name and labels exactly as exposed); -1 when absent.
double Sample(const std::string& text, const std::string& series) {
    // The space ends the match at the full series name, so a longer name that merely begins with
    // `series` is not taken for it.
    const std::string prefix = series + " ";
    for (size_t at = text.find(prefix); at != std::string::npos; at = text.find(prefix, at + 1)) {
        // A hit counts only at the start of a line; the name also occurs inside comment lines such
        // as "# TYPE name gauge", and those are passed over. The number is read up to the first
        // character that cannot belong to it.
        if (at == 0 || text[at - 1] == '\n') return std::stod(text.substr(at + prefix.size()));
    }
    // No counter here goes below zero, so -1 cannot be mistaken for a value, and a check for >= 0
    // means "the series exists".
    return -1;
}

// Two different tokens are set so that a test can tell admin access from scrape access. A fresh
// server per test means each test's counts start from zero.
class ServerMetricsTest : public ::testing::Test {
protected:
    static ServerSettings Settings() {
        ServerSettings settings;
        settings.adminToken = "admin-token";
        settings.metricsToken = "scrape-token";
        return settings;
    }
    ServerMetricsTest() : fixture(Settings()), server(fixture.Service(), "127.0.0.1", {}, [](std::string_view) {}) {}
    void SetUp() override { port = server.Start(0); }
    void TearDown() override { server.Stop(); }

    // Each call returns a new client, so nothing is carried over between calls, neither a
    // connection nor a token. An empty token sends no Authorization header.
    httplib::Client Client(const std::string& token = "") const {
        httplib::Client client("127.0.0.1", port);
        if (!token.empty()) client.set_bearer_token_auth(token);
        return client;
    }
    // Uses EXPECT rather than ASSERT because a fatal assertion cannot be used in a function that
    // returns a value. Without a reply the text is empty and each Sample on it gives -1.
    std::string Scrape() {
        auto reply = Client("scrape-token").Get("/metrics");
        EXPECT_TRUE(reply && reply->status == 200);
        if (!reply) return {};
        EXPECT_EQ(reply->get_header_value("Content-Type"), "text/plain; version=0.0.4; charset=utf-8");
        return reply->body;
    }

    // Declared before `server`, which is built on this fixture's service; members are destroyed in
    // reverse order, so the service outlives the server.
    ServiceFixture fixture;
    HttpServer server;
    int port = 0;
};

// Sends a known mix of requests and compares each series with the number sent, including the
// refused and the failed ones.
TEST_F(ServerMetricsTest, AfterNRequestsTheCountersSayN) {
    constexpr int kHealth = 7;
    for (int i = 0; i < kHealth; ++i) ASSERT_EQ(Client().Get("/healthz")->status, 200);
    // Signs in on the service directly, not over HTTP, so this adds no request to the counters.
    const std::string token = fixture.Service().SignInAnonymous().token;
    httplib::Client signedIn = Client(token);
    for (const char* name : {"Jackpot", "Jackpot", "Jackpot"}) {
        ASSERT_EQ(signedIn.Get(std::string("/v1/collections/") + name)->status, 200);
    }
    // Two different unknown names must land in the one "{name}" series with status 404, which is
    // why that series is expected to read 2.
    EXPECT_EQ(signedIn.Get("/v1/collections/no-such-thing-1")->status, 404);
    EXPECT_EQ(signedIn.Get("/v1/collections/no-such-thing-2")->status, 404);
    EXPECT_EQ(Client().Get("/no/such/route")->status, 404);
    signedIn.Post("/v1/functions/OrvCCMBackend/InitUser", "{}", "application/json");
    EXPECT_EQ(signedIn.Post("/v1/functions/OrvCCMBackend/ClaimHourlyBonus", "{}", "application/json")->status, 200);
    // The fixture's clock stands still unless moved, so the second claim falls in the same second
    // as the first and is refused with 422.
    EXPECT_EQ(signedIn.Post("/v1/functions/OrvCCMBackend/ClaimHourlyBonus", "{}", "application/json")->status, 422);

    httplib::Headers many;
    // 101 extra headers go over the built-in maxHeaderCount of 100.
    for (int i = 0; i < 101; ++i) many.emplace("X-Extra-" + std::to_string(i), "1");
    EXPECT_EQ(Client().Get("/healthz", many)->status, 431) << "refused by the transport";

    const std::string text = Scrape();
    EXPECT_EQ(Sample(text, R"(orvanta_http_requests_total{method="GET",route="/healthz",status="200"})"), kHealth);
    EXPECT_EQ(Sample(text, R"(orvanta_http_requests_total{method="GET",route="/healthz",status="431"})"), 1);
    // 7 answered requests plus the one refused with 431 give 8: a refused request is timed under
    // its route too.
    EXPECT_EQ(Sample(text, R"(orvanta_http_request_duration_seconds_count{route="/healthz"})"), kHealth + 1);
    // Histogram buckets are cumulative, so the "+Inf" bucket has to equal the count above.
    EXPECT_EQ(Sample(text, R"(orvanta_http_request_duration_seconds_bucket{route="/healthz",le="+Inf"})"), kHealth + 1);
    // Checks only that the bucket is exposed; how many requests finish within it depends on the
    // machine.
    EXPECT_GE(Sample(text, R"(orvanta_http_request_duration_seconds_bucket{route="/healthz",le="5"})"), 0);
    EXPECT_EQ(Sample(text, R"(orvanta_http_requests_total{method="GET",route="/v1/collections/{name}",status="200"})"),
              3)
        << "routes are counted by pattern";
    EXPECT_EQ(Sample(text, R"(orvanta_http_requests_total{method="GET",route="/v1/collections/{name}",status="404"})"),
              2);
    // Paths that match no route share the label "other", so the requested path never becomes a
    // label.
    EXPECT_EQ(Sample(text, R"(orvanta_http_requests_total{method="GET",route="other",status="404"})"), 1);
    EXPECT_EQ(Sample(text, R"(orvanta_claims_total{function="ClaimHourlyBonus",status="200"})"), 1);
    EXPECT_EQ(Sample(text, R"(orvanta_claims_total{function="ClaimHourlyBonus",status="422"})"), 1);
    EXPECT_GT(Sample(text, "orvanta_storage_statements_total"), 0);
    EXPECT_GE(Sample(text, "orvanta_storage_seconds_total"), 0);
    EXPECT_GE(Sample(text, "orvanta_http_open_connections"), 1) << "the scrape's own connection";
    EXPECT_GE(Sample(text, "orvanta_http_body_bytes"), 0);
    EXPECT_GE(Sample(text, "orvanta_http_answer_bytes"), 0);
    EXPECT_EQ(text.find("no-such-thing"), std::string::npos) << "a client cannot add series";

    // The second scrape is still being answered while its text is built, so it reports 1, not 2.
    const std::string again = Scrape();
    EXPECT_EQ(Sample(again, R"(orvanta_http_requests_total{method="GET",route="/metrics",status="200"})"), 1)
        << "the first scrape is counted once it is answered";
}

// Both tokens open the route, and repeated failures from one address then block even a correct
// token for a while.
TEST_F(ServerMetricsTest, MetricsNeedTheAdminOrTheMetricsTokenWithTheAdminBackOff) {
    EXPECT_EQ(Client("admin-token").Get("/metrics")->status, 200);
    EXPECT_EQ(Client("scrape-token").Get("/metrics")->status, 200);
    EXPECT_EQ(Client().Get("/metrics")->status, 401);
    // The built-in limit allows 5 failures before the back-off. Six wrong tokens exceed it, yet
    // each of them is still answered 401; the block shows on the request after them.
    for (int i = 0; i < 6; ++i) EXPECT_EQ(Client("wrong").Get("/metrics")->status, 401);
    EXPECT_EQ(Client("scrape-token").Get("/metrics")->status, 429) << "blocked after the free failures";
    // The first block lasts a second (wall clock); then the refusal shows in the counters.
    std::this_thread::sleep_for(std::chrono::milliseconds(1100));
    // The 1 stands for the single 429 above.
    const std::string refused = "orvanta_rate_limited_total{route=\"/metrics\"} 1";
    auto reply = Client("scrape-token").Get("/metrics");
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->status, 200);
    EXPECT_NE(reply->body.find(refused), std::string::npos) << reply->body.substr(0, 400);
}

// With neither token set the route answers 404, as if it did not exist, rather than 401. With only
// a metrics token it answers, while admin routes stay at 404 because the admin token is still
// empty.
TEST(ServerMetricsOffTest, WithoutAnyTokenMetricsAreOffAndAMetricsTokenAloneSwitchesThemOn) {
    ServiceFixture off;
    HttpServer server(off.Service(), "127.0.0.1", {}, [](std::string_view) {});
    const int port = server.Start(0);
    httplib::Client client("127.0.0.1", port);
    client.set_bearer_token_auth("anything");
    EXPECT_EQ(client.Get("/metrics")->status, 404);
    // These servers are local to the test, so no TearDown stops them.
    server.Stop();

    ServerSettings settings;
    settings.metricsToken = "scrape-only";
    ServiceFixture scrapeOnly(settings);
    HttpServer second(scrapeOnly.Service(), "127.0.0.1", {}, [](std::string_view) {});
    httplib::Client scraper("127.0.0.1", second.Start(0));
    scraper.set_bearer_token_auth("scrape-only");
    EXPECT_EQ(scraper.Get("/metrics")->status, 200);
    EXPECT_EQ(scraper.Post("/v1/admin/players/x/support-grant", R"({"coins":1})", "application/json")->status, 404)
        << "the metrics token opens no admin route";
    second.Stop();
}

}  // namespace
}  // namespace orv::server
