/*
 * Runs a real server on a free loopback port and checks its protocol through an HTTP client:
 * statuses, error kinds, JSON bodies and the stored state behind them. The base fixture holds a
 * service fixture and the server over it; its helpers sign players in, send requests and build
 * jackpot claims, while tests ask the service directly what a request really changed. Time comes
 * from the fixture's clock, moved by the tests, so bonus intervals and daily quotas need no
 * waiting. A derived fixture repeats some tests over two storages with a small analytics quota,
 * and the last test builds its own server with default settings.
 */
#include "server/HttpServer.h"

#include <httplib.h>
#include <gtest/gtest.h>

#include <thread>

#include "playerdata/JackpotClaimRequest.h"
#include "server/Crypto.h"
#include "server/Database.h"
#include "testing/Prerequisite.h"
#include "testing/server/ServiceFixture.h"

namespace orv::server {
namespace {

using platform::Json;

class HttpServerTest : public ::testing::Test {
protected:
    // The admin token and the offerwall secret given here are the ones the tests send and sign
    // with; a derived fixture can pass other settings and another storage.
    explicit HttpServerTest(Storage storage = Storage::Sqlite,
                            ServerSettings settings = ServerSettings{"admin-token", "offerwall-secret", "", ""})
        : fixture(ServiceFixture::JackpotSettings(std::move(settings)), storage), server(fixture.Service()) {}
    // Port 0 takes any free port, so test processes can run side by side.
    void SetUp() override { port = server.Start(0); }
    void TearDown() override { server.Stop(); }

    httplib::Headers Bearer(const std::string& token) const { return {{"Authorization", "Bearer " + token}}; }

    // The status and parsed body of a request.
    std::pair<int, Json> Send(const std::string& method, const std::string& path, const std::string& body = "",
                              const httplib::Headers& headers = {}) {
        // A client per call means a connection per call, so no test leans on keep-alive state left
        // by an earlier request.
        httplib::Client client("127.0.0.1", port);
        // Any method other than GET and PUT is sent as a POST, and a GET drops `body`.
        httplib::Result result = method == "GET"    ? client.Get(path, headers)
                                 : method == "PUT"  ? client.Put(path, headers, body, "application/json")
                                                    : client.Post(path, headers, body, "application/json");
        // A missing response fails the test but does not end it: status 0 and a null body then
        // fail the caller's own checks too.
        if (!result) {
            ADD_FAILURE() << method << " " << path << ": no response";
            return {0, Json()};
        }
        auto parsed = platform::ParseJson(result->body);
        EXPECT_TRUE(parsed) << result->body;
        return {result->status, parsed.value_or(Json())};
    }

    SignInResult SignIn() {
        auto [status, body] = Send("POST", "/v1/auth/anonymous", "{}");
        EXPECT_EQ(status, 200);
        return {body["playerId"], body["token"]};
    }

    // A claim of the stacked royal on a seed fetched over HTTP.
    Json StackedRoyalArgs(const SignInResult& player, const std::string& claimId) {
        auto [status, body] = Send("POST", "/v1/functions/OrvCCMBackend/GetJackpotRoundSeeds",
                                   R"({"args":{"count":1}})", Bearer(player.token));
        EXPECT_EQ(status, 200) << body.dump();
        const auto seeds = JackpotClaimRequest::ParseSeeds(body["result"]);
        // Without a seed there is nothing to build a claim on; the empty object lets the caller's
        // claim fail instead of reading past the end of `seeds`.
        if (seeds.empty()) return Json::object();
        return JackpotClaimRequest::Args(ServiceFixture::StackedRoyal(seeds[0], 100, 0, claimId));
    }
    std::pair<int, Json> Claim(const SignInResult& player, const Json& args) {
        return Send("POST", "/v1/functions/OrvCCMBackend/ClaimJackpotReward", Json{{"args", args}}.dump(),
                    Bearer(player.token));
    }

    // Declared before the server, so it is destroyed after it: the server refers to this fixture's
    // service and must stop first.
    ServiceFixture fixture;
    HttpServer server;
    int port = 0;
};

TEST_F(HttpServerTest, PlayersReachOnlyTheirOwnItems) {
    const SignInResult a = SignIn();
    const SignInResult b = SignIn();
    // A new player starts with no items at version 1, and a successful save answers with the next
    // version, 2.
    EXPECT_EQ(Send("GET", "/v1/player/items", "", Bearer(a.token)),
              std::make_pair(200, Json{{"items", Json::object()}, {"version", 1}}));
    EXPECT_EQ(Send("PUT", "/v1/player/items", R"({"items":{"TotalCoins":111,"DisplayName":"A"}})", Bearer(a.token)),
              std::make_pair(200, Json{{"ok", true}, {"version", 2}}));
    EXPECT_EQ(Send("PUT", "/v1/player/items", R"({"items":{"TotalCoins":222}})", Bearer(b.token)).first, 200);

    EXPECT_EQ(Send("GET", "/v1/player/items", "", Bearer(a.token)).second,
              (Json{{"items", {{"TotalCoins", 111}, {"DisplayName", "A"}}}, {"version", 2}}));
    // A requested key that the player does not have is left out of the answer, not reported as an
    // error.
    EXPECT_EQ(Send("GET", "/v1/player/items?keys=TotalCoins,Nope", "", Bearer(b.token)).second,
              (Json{{"items", {{"TotalCoins", 222}}}, {"version", 2}}));

    // Signing in with a token already issued finds the same player again instead of making a new
    // one.
    auto [status, body] = Send("POST", "/v1/auth/anonymous", Json{{"token", a.token}}.dump());
    EXPECT_EQ(status, 200);
    EXPECT_EQ(body["playerId"], a.playerId);
}

TEST_F(HttpServerTest, BadRequestsGetTypedErrors) {
    const SignInResult a = SignIn();
    // The rows with 70000 nested arrays are about 140 KB, over the 16 KB that may be read without
    // a token, so they carry a valid one to get as far as the parser, where deep nesting must give
    // a 400 and not exhaust the stack. The support bonus row has an empty body and still reaches
    // the function, which refuses it with 422 because no grant is waiting. On the admin route a
    // valid player token counts as no admin token: 401.
    const struct {
        const char* method;
        std::string path;
        std::string body;
        httplib::Headers headers;
        int status;
        const char* kind;
    } cases[] = {
        {"POST", "/v1/auth/anonymous", "{bad", {}, 400, "malformed"},
        {"POST", "/v1/auth/anonymous", R"({"token":"nope"})", {}, 401, "unauthorized"},
        {"GET", "/v1/player/items", "", {}, 401, "unauthorized"},
        {"GET", "/v1/player/items", "", {{"Authorization", "Basic " + a.token}}, 401, "unauthorized"},
        {"GET", "/v1/collections/Jackpot", "", Bearer("forged"), 401, "unauthorized"},
        {"GET", "/v1/nothing", "", {}, 404, "not-found"},
        {"PUT", "/v1/player/items", R"({"items":5})", Bearer(a.token), 400, "malformed"},
        {"PUT", "/v1/player/items", "[1]", Bearer(a.token), 400, "malformed"},
        {"PUT", "/v1/player/items", std::string(300 * 1024, ' '), Bearer(a.token), 413, "too-large"},
        {"POST", "/v1/functions/OrvCCMBackend/ClaimSupportBonus", "", Bearer(a.token), 422, "server-function"},
        {"POST", "/v1/functions/Other/ClaimSupportBonus", "{}", Bearer(a.token), 404, "not-found"},
        {"GET", "/v1/collections/Nope", "", Bearer(a.token), 404, "not-found"},
        {"POST", "/v1/analytics/events", R"({"events":{}})", Bearer(a.token), 400, "malformed"},
        {"PUT", "/v1/player/items", R"({"items":{"A":)" + std::string(70000, '[') + std::string(70000, ']') + "}}",
         Bearer(a.token), 400, "malformed"},
        {"POST", "/v1/analytics/events", R"({"events":[{"name":"x","params":)" + std::string(70000, '[') +
         std::string(70000, ']') + "}]}", Bearer(a.token), 400, "malformed"},
        {"POST", "/v1/admin/players/" + a.playerId + "/support-grant", R"({"coins":5})", Bearer(a.token), 401,
         "unauthorized"},
        {"GET", "/v1/offerwall/callback?user_id=x", "", {}, 400, "malformed"},
    };
    for (const auto& c : cases) {
        auto [status, body] = Send(c.method, c.path, c.body, c.headers);
        EXPECT_EQ(status, c.status) << c.method << " " << c.path;
        EXPECT_EQ(body["error"]["kind"], c.kind) << c.method << " " << c.path;
        EXPECT_TRUE(body["error"]["message"].is_string());
    }
    // The server must still answer normally after all the bad requests above.
    EXPECT_EQ(Send("GET", "/healthz"), std::make_pair(200, Json{{"ok", true}}));
}

TEST_F(HttpServerTest, BodiesWithoutALengthAreRefusedUnread) {
    httplib::Client client("127.0.0.1", port);
    // A content provider without a length makes httplib send the body chunked, with no
    // Content-Length header, which the server answers with 411.
    auto result = client.Post(
        "/v1/auth/anonymous",
        [](size_t offset, httplib::DataSink& sink) {
            // Writes the body once, at offset 0. The JSON itself is valid, so only the missing
            // length can be the reason for the refusal.
            if (offset == 0) sink.write("{}", 2);
            sink.done();
            return true;
        },
        "application/json");
    ASSERT_TRUE(result);
    EXPECT_EQ(result->status, 411);
    EXPECT_EQ(platform::ParseJson(result->body)->at("error").at("kind"), "malformed");
    // No player exists, so the refused sign-in did not run.
    EXPECT_TRUE(fixture.Service().Players().empty());
    EXPECT_EQ(Send("GET", "/healthz").first, 200);
}

TEST_F(HttpServerTest, FunctionsCollectionsEventsFilesAndConfiguration) {
    const SignInResult a = SignIn();
    auto [status, body] = Send("POST", "/v1/functions/OrvCCMBackend/ClaimHourlyBonus", R"({"args":{}})", Bearer(a.token));
    EXPECT_EQ(status, 200);
    // The function's result is a string that itself holds JSON, not a nested object.
    EXPECT_EQ(body, (Json{{"result", R"({"reward":50})"}}));
    fixture.Advance(60);
    body = Claim(a, StackedRoyalArgs(a, "c1")).second;
    EXPECT_EQ(body, (Json{{"result", 401800}}));
    body = Send("GET", "/v1/collections/Jackpot", "", Bearer(a.token)).second;
    // The fixture's clock has not been moved since the claim, so the stored time can be compared
    // exactly.
    EXPECT_EQ(body["items"]["LastJackpotClaimTime"], fixture.Now());
    // The winners list is stored as JSON text inside a JSON value and has to be parsed a second
    // time.
    EXPECT_EQ(platform::ParseJson(body["items"]["WinnersList"].get<std::string>())->at("WinnerList").size(), 1u);

    EXPECT_EQ(Send("POST", "/v1/analytics/events", R"({"events":[{"name":"deal","params":{"bet":5}}]})", Bearer(a.token)).first,
              200);
    httplib::Client client("127.0.0.1", port);
    // The explicit length of 6 keeps the bytes from the NUL on; a plain literal would end after 4.
    // The size checked below shows that the upload was not cut either.
    auto file = client.Put("/v1/player/files/ArchivedLogs.zip", Bearer(a.token), std::string("PK\x03\x04\0\xff", 6),
                           "application/octet-stream");
    ASSERT_TRUE(file);
    EXPECT_EQ(file->status, 200);
    const Json shown = fixture.Service().ShowPlayer(a.playerId);
    EXPECT_EQ(shown["events"], 1);
    EXPECT_EQ(shown["files"][0]["size"], 6);

    // Sent without a token: the remote configuration is open to clients that have not signed in.
    EXPECT_EQ(Send("GET", "/v1/remote-config").second, fixture.Service().RemoteConfig());
}

TEST_F(HttpServerTest, ConcurrentJackpotClaimsAreSerialised) {
    constexpr int kPlayers = 20;
    std::vector<SignInResult> signedIn;
    std::vector<std::string> claims;
    // Sign-ins and seeds are fetched one after another up front, so that only the claims
    // themselves compete. The players all use the claim id "c", each with a seed of its own.
    for (int i = 0; i < kPlayers; ++i) {
        signedIn.push_back(SignIn());
        claims.push_back(Json{{"args", StackedRoyalArgs(signedIn.back(), "c")}}.dump());
    }
    fixture.Tick(true);
    // Sized before the threads start, so each thread writes its own element and no lock is needed.
    // A claim that is not answered with 200 leaves its award at 0.
    std::vector<uint64_t> awards(kPlayers);
    std::vector<std::thread> threads;
    for (int i = 0; i < kPlayers; ++i) {
        threads.emplace_back([&, i] {
            httplib::Client client("127.0.0.1", port);
            auto result = client.Post("/v1/functions/OrvCCMBackend/ClaimJackpotReward", Bearer(signedIn[i].token),
                                      claims[i], "application/json");
            if (result && result->status == 200) awards[i] = platform::ParseJson(result->body)->at("result");
        });
    }
    // The awards may be read only after the joins, which make the threads' writes visible here.
    for (auto& thread : threads) thread.join();
    fixture.Tick(false);
    std::vector<std::string> players;
    for (const auto& player : signedIn) players.push_back(player.playerId);
    fixture.ExpectSerialisedJackpotClaims(players, awards, 0);
}

TEST_F(HttpServerTest, ForgedJackpotClaimsAreRefusedAndPayNothing) {
    const SignInResult a = SignIn();
    const SignInResult b = SignIn();
    const Json real = StackedRoyalArgs(a, "real");
    // This claim is really paid first, so that its seed can be tried a second time below.
    const Json spent = StackedRoyalArgs(a, "spent");
    ASSERT_EQ(Claim(a, spent).first, 200);
    fixture.Advance(3600);  // past the claim interval
    // Taken after the paid claim and the clock change, so any later difference comes from a forged
    // claim.
    const Json jackpot = fixture.Service().LoadCollection("Jackpot");
    const Json items = fixture.Service().LoadItems(a.playerId);

    const auto with = ServiceFixture::With;
    Json tampered = real;
    std::string signature = tampered["seed"]["signature"];
    // Swapping 'a' for 'b' and anything else for 'a' changes the character whatever it was, and
    // the signature keeps its length and alphabet.
    signature[5] = signature[5] == 'a' ? 'b' : 'a';
    tampered["seed"]["signature"] = signature;
    Json otherSeed = real;
    std::string digits = otherSeed["seed"]["seed"];
    digits[0] = digits[0] == 'a' ? 'b' : 'a';
    otherSeed["seed"]["seed"] = digits;
    // Most rows bend one part of a genuine claim. The rows that get a new claim id do so to keep a
    // refusal from resting on a repeated id: the spent seed under "x3" has to be refused for the
    // seed alone.
    const struct {
        const char* name;
        Json args;
    } forged[] = {
        {"today's claim: no seed", {{"denomination", 100}, {"gameMode", 0}, {"betLevel", 5}, {"claimId", "x1"},
                                    {"held", Json::array()}}},
        {"no seed", with(real, "seed", nullptr)},
        {"a tampered signature", tampered},
        {"a seed that was not signed", otherSeed},
        {"another player's seed", with(StackedRoyalArgs(b, "b"), "claimId", "x2")},
        {"a spent seed under a new id", with(spent, "claimId", "x3")},
        {"a deal that is no royal", with(with(real, "stackedCards", Json::array()), "claimId", "x4")},
        {"a royal not held", with(with(real, "held", Json::array({0, 1, 2, 3})), "claimId", "x5")},
    };
    for (const auto& c : forged) {
        auto [status, body] = Claim(a, c.args);
        EXPECT_EQ(status, 422) << c.name << ": " << body.dump();
        EXPECT_EQ(body["error"]["kind"], "server-function") << c.name;
    }
    EXPECT_EQ(fixture.Service().LoadCollection("Jackpot"), jackpot);
    EXPECT_EQ(fixture.Service().LoadItems(a.playerId), items);
    // The single entry is the claim paid before the forgeries.
    EXPECT_EQ(fixture.Service().ShowPlayer(a.playerId)["jackpotClaims"].size(), 1u);
    // The untouched claim still pays.
    EXPECT_EQ(Claim(a, real).first, 200);
}

TEST_F(HttpServerTest, OfferwallCallbackNeedsItsSignatureAndCreditsOnce) {
    const SignInResult a = SignIn();
    // The signature covers exactly this text, in this order and without the `sig` parameter that
    // is appended afterwards.
    const std::string query = "user_id=" + a.playerId + "&coins=250&trans_id=tx-9";
    const std::string good = Crypto::HmacSha256Hex("offerwall-secret", query);
    // A well-formed signature made with the wrong key, so the 403 comes from comparing signatures
    // and not from a malformed value.
    const std::string forged = Crypto::HmacSha256Hex("guessed-secret", query);

    auto [status, body] = Send("GET", "/v1/offerwall/callback?" + query + "&sig=" + forged);
    EXPECT_EQ(status, 403);
    EXPECT_EQ(body["error"]["kind"], "forbidden");
    EXPECT_EQ(Send("GET", "/v1/offerwall/callback?" + query + "&sig=" + good).second,
              (Json{{"ok", true}, {"credited", true}}));
    // Repeating the same `trans_id` is answered with 200 and "credited": false, so a sender that
    // retries sees success. The balance read next is 250, not 500.
    EXPECT_EQ(Send("GET", "/v1/offerwall/callback?" + query + "&sig=" + good).second,
              (Json{{"ok", true}, {"credited", false}}));
    EXPECT_EQ(Send("GET", "/v1/player/items?keys=AdjoeCoinReward", "", Bearer(a.token)).second["items"],
              (Json{{"AdjoeCoinReward", 250}}));
}

TEST_F(HttpServerTest, SavesOnAStaleVersionAreRefused) {
    const SignInResult a = SignIn();
    // The version the device believes it is working on; the grant and the bonus claim that follow
    // move the stored version past it.
    const int64_t loaded =
        Send("PUT", "/v1/player/items", R"({"items":{"TotalCoins":100}})", Bearer(a.token)).second["version"];
    // A server-side change between the device's load and its save.
    EXPECT_EQ(Send("POST", "/v1/admin/players/" + a.playerId + "/support-grant", R"({"coins":50})", Bearer("admin-token")).first,
              200);
    EXPECT_EQ(Send("POST", "/v1/functions/OrvCCMBackend/ClaimSupportBonus", "{}", Bearer(a.token)).first, 200);

    // Were this save accepted, its 100 coins would overwrite the 150 on the server and lose the
    // bonus of 50.
    const std::string stale = Json{{"items", {{"TotalCoins", 100}}}, {"baseVersion", loaded}}.dump();
    auto [status, body] = Send("PUT", "/v1/player/items", stale, Bearer(a.token));
    EXPECT_EQ(status, 409);
    EXPECT_EQ(body["error"]["kind"], "conflict");
    const Json reloaded = Send("GET", "/v1/player/items?keys=TotalCoins", "", Bearer(a.token)).second;
    EXPECT_EQ(reloaded["items"]["TotalCoins"], 150);

    // The way out of a conflict: reload, merge and save on the reloaded version, which raises the
    // version by one.
    const Json merged = {{"items", {{"TotalCoins", 150}}}, {"baseVersion", reloaded["version"]}};
    EXPECT_EQ(Send("PUT", "/v1/player/items", merged.dump(), Bearer(a.token)).second,
              (Json{{"ok", true}, {"version", reloaded["version"].get<int64_t>() + 1}}));
    // A base version given as a string, as zero or as a fraction is refused outright, not ignored;
    // ignoring it would turn a checked save into an unchecked one.
    for (const char* base : {"\"3\"", "0", "1.5"}) {
        EXPECT_EQ(Send("PUT", "/v1/player/items", std::string(R"({"items":{},"baseVersion":)") + base + "}",
                       Bearer(a.token)).first, 400) << base;
    }
}

TEST_F(HttpServerTest, DamagedStorageIsAServerError) {
    const SignInResult a = SignIn();
    EXPECT_EQ(Send("PUT", "/v1/player/items", R"({"items":{"TotalCoins":1}})", Bearer(a.token)).first, 200);
    {
        // Writes past the service straight into its table. The inner scope closes the statement
        // and the connection before the server reads the row.
        auto db = fixture.Connect();
        auto stmt = db->Prepare("UPDATE player_items SET value = '{damaged' WHERE player_id = ?1");
        stmt.Bind(1, a.playerId);
        stmt.Run();
    }
    auto [status, body] = Send("GET", "/v1/player/items", "", Bearer(a.token));
    EXPECT_EQ(status, 500);
    // Damage in one player's row is reported as a storage error, not as a bad request, and the
    // server goes on serving.
    EXPECT_EQ(body["error"]["kind"], "cloud-storage");
    EXPECT_EQ(Send("GET", "/healthz").first, 200);
}

TEST_F(HttpServerTest, AdminGrantNeedsTheAdminToken) {
    const SignInResult a = SignIn();
    const std::string path = "/v1/admin/players/" + a.playerId + "/support-grant";
    // A grant is only parked in SupportCoinGrant. ClaimSupportBonus later moves it into TotalCoins
    // and leaves the key at 0 instead of removing it, as the last check shows.
    EXPECT_EQ(Send("POST", path, R"({"coins":700})", Bearer("admin-token")).second, (Json{{"SupportCoinGrant", 700}}));
    EXPECT_EQ(Send("POST", path, R"({"coins":-1})", Bearer("admin-token")).first, 400);
    EXPECT_EQ(Send("POST", "/v1/admin/players/nobody/support-grant", R"({"coins":1})", Bearer("admin-token")).first, 404);
    EXPECT_EQ(Send("POST", "/v1/functions/OrvCCMBackend/ClaimSupportBonus", "{}", Bearer(a.token)).first, 200);
    EXPECT_EQ(Send("GET", "/v1/player/items", "", Bearer(a.token)).second["items"],
              (Json{{"TotalCoins", 700}, {"SupportCoinGrant", 0}}));
}

TEST_F(HttpServerTest, EachMalformedBodyNamesItsReason) {
    const SignInResult a = SignIn();
    // Byte 0xE9 announces a three-byte UTF-8 sequence but a quote follows it; 0xFF and 0xFE cannot
    // occur in UTF-8 at all. They come from ordinary literals because a raw string would keep the
    // escapes as plain characters. 65 nested arrays are the first depth over 64, and 1e999 is
    // valid JSON syntax but beyond the range of a double.
    const struct {
        std::string body;
        const char* reason;
    } cases[] = {
        {std::string(R"({"items":{"A":"caf)") + "\xe9" + R"("}})", "not valid UTF-8"},
        {std::string(R"({"items":{")") + "\xff\xfe" + R"(":1}})", "not valid UTF-8"},
        {R"({"items":{"A":)" + std::string(65, '[') + std::string(65, ']') + "}}", "deeper than 64"},
        {R"({"items":{"A":1,})", "not JSON"},
        {"[1]", "must be a JSON object, not array"},
        {R"("items")", "must be a JSON object, not string"},
        {R"({"items":{"A":1e999}})", "number out of range"},
    };
    for (const auto& c : cases) {
        auto [status, body] = Send("PUT", "/v1/player/items", c.body, Bearer(a.token));
        EXPECT_EQ(status, 400) << c.body.substr(0, 40);
        const std::string message = body["error"]["message"].get<std::string>();
        EXPECT_NE(message.find(c.reason), std::string::npos) << c.reason << ": " << message;
        // The other messages must not mention depth, so that a client is not sent after the wrong
        // cause. Using string_view compares the text and not the pointers.
        if (std::string_view(c.reason) != "deeper than 64") {
            EXPECT_EQ(message.find("deep"), std::string::npos) << message;
        }
    }
}

// The HTTP server over each storage, with a small analytics quota.
class HttpStorageTest : public HttpServerTest, public ::testing::WithParamInterface<Storage> {
protected:
    static ServerSettings Settings() {
        ServerSettings settings{"admin-token", "offerwall-secret", "", ""};
        // Small enough for a handful of requests to use up a day: 5 events or 1000 bytes per
        // player.
        settings.eventsPerPlayerDay = 5;
        settings.eventBytesPerPlayerDay = 1000;
        return settings;
    }
    HttpStorageTest() : HttpServerTest(GetParam(), Settings()) {}
    void SetUp() override {
        // An empty reason means that this storage can be used; it is checked before the base
        // SetUp() starts the server.
        const std::string reason = ServiceFixture::SkipReason(GetParam());
        ORV_REQUIRE(reason.empty(), reason);
        HttpServerTest::SetUp();
    }
    Json Items(const SignInResult& player) { return Send("GET", "/v1/player/items", "", Bearer(player.token)).second["items"]; }
    int Function(const SignInResult& player, const char* name) {
        return Send("POST", std::string("/v1/functions/OrvCCMBackend/") + name, "{}", Bearer(player.token)).first;
    }
};

TEST_P(HttpStorageTest, KeysWithControlCharactersAreRefusedNotCut) {
    const SignInResult a = SignIn();
    EXPECT_EQ(Send("PUT", "/v1/player/items", R"({"items":{"a":1,"TotalCoins":10}})", Bearer(a.token)).first, 200);
    EXPECT_EQ(Function(a, "ClaimHourlyBonus"), 200);
    for (const char* key : {R"(SupportCoinGrant\u0000)", R"(LastRewardTime\u0000)", R"(a\u0000b)", R"(a\u001b)",
                            R"(a\u007f)", R"(a\u0085)", R"(\nTotalCoins)"}) {
        auto [status, body] =
            Send("PUT", "/v1/player/items", std::string(R"({"items":{")") + key + R"(":1000000}})", Bearer(a.token));
        EXPECT_EQ(status, 400) << key;
        EXPECT_NE(body.dump().find("control characters"), std::string::npos) << key;
    }
    // 10 saved coins and the hourly bonus of 50 make 60; none of the refused saves left a trace.
    EXPECT_EQ(Items(a), (Json{{"a", 1}, {"TotalCoins", 60}, {"LastRewardTime", fixture.Now()}}));
    // No grant has slipped in, so there is nothing to claim, and the hourly timer still stands, so
    // its bonus is not due again.
    EXPECT_EQ(Function(a, "ClaimSupportBonus"), 422);
    EXPECT_EQ(Function(a, "ClaimHourlyBonus"), 422);
    // The same rule holds for percent-encoded keys in a query and, below, for event names.
    EXPECT_EQ(Send("GET", "/v1/player/items?keys=a%00b", "", Bearer(a.token)).first, 400);
    EXPECT_EQ(Send("POST", "/v1/analytics/events", R"({"events":[{"name":"deal\u0000"}]})", Bearer(a.token)).first, 400);
    EXPECT_EQ(fixture.Service().ShowPlayer(a.playerId)["events"], 0);
}

TEST_P(HttpStorageTest, CoinsOutsideTheRecordsRangeAreRefusedAndSumsNeverWrapOrSaturate) {
    const SignInResult a = SignIn();
    // The third value is 2^64, one more than an unsigned 64-bit integer holds. The rest are a huge
    // floating-point number, negatives, a fraction, a string and null.
    for (const char* value : {"1e308", "-9223372036854775808", "18446744073709551616", "-1", "2.5", "\"5\"", "null"}) {
        auto [status, body] =
            Send("PUT", "/v1/player/items", std::string(R"({"items":{"TotalCoins":)") + value + "}}", Bearer(a.token));
        EXPECT_EQ(status, 400) << value;
        EXPECT_NE(body.dump().find("TotalCoins"), std::string::npos) << value;
    }
    EXPECT_EQ(Send("PUT", "/v1/player/items", R"({"items":{"IapPurchases":1e308}})", Bearer(a.token)).first, 400);

    // A bonus timer beyond its range is not stored, so claims keep working.
    EXPECT_EQ(Send("PUT", "/v1/player/items", R"({"items":{"TotalCoins":100,"LastRewardTime":1e308}})", Bearer(a.token)).first,
              200);
    EXPECT_EQ(Function(a, "ClaimHourlyBonus"), 200);
    EXPECT_EQ(Items(a)["TotalCoins"], 150);

    // A full balance takes no reward, and the refused claim changes nothing.
    fixture.Advance(7200);
    // The largest unsigned 64-bit value. Adding the bonus of 50 with wrap-around would leave 49
    // coins, so the claim has to fail instead.
    EXPECT_EQ(Send("PUT", "/v1/player/items", R"({"items":{"TotalCoins":18446744073709551615}})", Bearer(a.token)).first,
              200);
    const Json full = Items(a);
    EXPECT_EQ(Function(a, "ClaimHourlyBonus"), 422);
    const std::string grant = "/v1/admin/players/" + a.playerId + "/support-grant";
    // The grant is accepted because it does not touch the full balance; only claiming it does, and
    // that is refused.
    EXPECT_EQ(Send("POST", grant, R"({"coins":5})", Bearer("admin-token")).first, 200);
    EXPECT_EQ(Function(a, "ClaimSupportBonus"), 422);
    const Json royal = StackedRoyalArgs(a, "full-balance");
    EXPECT_EQ(Claim(a, royal).first, 422);
    // After three refused claims the record differs from the snapshot only by the parked grant.
    Json expected = full;
    expected["SupportCoinGrant"] = 5;
    EXPECT_EQ(Items(a), expected);
    // The refused claim spent nothing: its seed still claims once the balance has room.
    EXPECT_EQ(Send("PUT", "/v1/player/items", R"({"items":{"TotalCoins":1000}})", Bearer(a.token)).first, 200);
    EXPECT_EQ(Claim(a, royal).first, 200);
    EXPECT_GT(Items(a)["TotalCoins"].get<uint64_t>(), 1000u);

    // Grants stay inside the signed 64-bit range, alone and summed.
    EXPECT_EQ(Send("POST", grant, R"({"coins":18446744073709551615})", Bearer("admin-token")).first, 400);
    // 5 coins are parked already, and 5 + 9223372036854775802 is exactly the signed 64-bit
    // maximum, so one more coin is refused.
    EXPECT_EQ(Send("POST", grant, R"({"coins":9223372036854775802})", Bearer("admin-token")).second,
              (Json{{"SupportCoinGrant", 9223372036854775807u}}));
    EXPECT_EQ(Send("POST", grant, R"({"coins":1})", Bearer("admin-token")).first, 400);
    // Emptying the balance first gives the whole grant room.
    EXPECT_EQ(Send("PUT", "/v1/player/items", R"({"items":{"TotalCoins":0}})", Bearer(a.token)).first, 200);
    EXPECT_EQ(Function(a, "ClaimSupportBonus"), 200);
    EXPECT_EQ(Items(a)["TotalCoins"], 9223372036854775807u);
}

TEST_P(HttpStorageTest, AnalyticsEventsStayWithinEachPlayersDailyQuota) {
    const SignInResult a = SignIn();
    const SignInResult b = SignIn();
    // `paramBytes` pads each event, so a test can reach the byte quota with few events.
    const auto events = [](int count, size_t paramBytes = 0) {
        Json list = Json::array();
        for (int i = 0; i < count; ++i) list.push_back({{"name", "deal"}, {"params", {{"p", std::string(paramBytes, 'x')}}}});
        return Json{{"events", list}}.dump();
    };
    // Returns the raw response, unlike Send(), because the Retry-After header is checked too.
    const auto post = [&](const SignInResult& player, const std::string& body) {
        httplib::Client client("127.0.0.1", port);
        return client.Post("/v1/analytics/events", Bearer(player.token), body, "application/json");
    };
    // 413 and not 429, since waiting for another day would not help. These refusals use up no
    // quota: the 3 events sent next still fit.
    EXPECT_EQ(post(a, events(6))->status, 413);         // more events than a whole day's quota
    EXPECT_EQ(post(a, events(2, 600))->status, 413);    // more bytes than a whole day's quota
    EXPECT_EQ(post(b, events(1, 5000))->status, 413);   // one event over the size of any event
    EXPECT_EQ(post(a, events(3))->status, 200);
    // 3 + 3 is over the quota of 5, so the batch is refused as a whole; the 2 events still left
    // are accepted further down.
    auto refused = post(a, events(3));
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->status, 429);
    EXPECT_EQ(platform::ParseJson(refused->body)->at("error").at("kind"), "rate-limited");
    // Days are counted in UTC seconds: at 3600 seconds past midnight the wait is 82800.
    const int64_t untilMidnight = 86400 - fixture.Now() % 86400;
    EXPECT_EQ(refused->get_header_value("Retry-After"), std::to_string(untilMidnight));
    EXPECT_EQ(post(a, events(2))->status, 200);         // what is left of the day
    EXPECT_EQ(post(a, events(1))->status, 429);
    EXPECT_EQ(post(b, events(2, 400))->status, 200);    // every player has a quota of their own
    // Two events of 400 padding bytes are stored, and 300 more pass the 1000 bytes. With 3 of 5
    // events the count alone would have allowed it.
    EXPECT_EQ(post(b, events(1, 300))->status, 429);    // ... of bytes too
    EXPECT_EQ(fixture.Service().ShowPlayer(a.playerId)["events"], 5);
    EXPECT_EQ(fixture.Service().ShowPlayer(b.playerId)["events"], 2);

    // Moves the clock exactly to midnight, the first second of the new quota. Events of the day
    // before stay stored, so the total becomes 10.
    fixture.Advance(untilMidnight);
    EXPECT_EQ(post(a, events(5))->status, 200);
    EXPECT_EQ(fixture.Service().ShowPlayer(a.playerId)["events"], 10);
}

// Runs each HttpStorageTest case once over SQLite and once over PostgreSQL.
INSTANTIATE_TEST_SUITE_P(Storage, HttpStorageTest, ::testing::Values(Storage::Sqlite, Storage::Postgres), StorageName);

TEST(HttpServerSettingsTest, AdminAndOfferwallRoutesAreOffWithoutTheirSettings) {
    ServiceFixture fixture;
    // With the default settings both routes answer 404, as if they did not exist, and not 401 or
    // 403. Declared after the fixture, the server is destroyed before the service it uses.
    HttpServer server(fixture.Service());
    httplib::Client client("127.0.0.1", server.Start(0));
    auto grant = client.Post("/v1/admin/players/x/support-grant", {{"Authorization", "Bearer "}}, R"({"coins":1})",
                             "application/json");
    ASSERT_TRUE(grant);
    EXPECT_EQ(grant->status, 404);
    auto callback = client.Get("/v1/offerwall/callback?user_id=x&coins=1&trans_id=t&sig=s");
    ASSERT_TRUE(callback);
    EXPECT_EQ(callback->status, 404);
    server.Stop();
}

}  // namespace
}  // namespace orv::server
