/*
 * Drives the sandbox offerwall over real HTTP against a server on the loopback address and checks
 * the coins through the service behind it. A typical test opens the page, reads the form ids out
 * of its HTML, posts them back as a browser would and then compares the player's pending reward.
 * Derived fixtures rerun the same setup without the offerwall secret or with a low rate.
 */
#include "server/SandboxOfferwall.h"

#include <httplib.h>
#include <gtest/gtest.h>

#include <regex>

#include "server/HttpServer.h"
#include "testing/server/ServiceFixture.h"

namespace orv::server {
namespace {

using platform::Json;

// Closes a quoted attribute and its tag, then opens a script, and holds the five characters the
// page has to escape: both quotes, both angle brackets and the ampersand.
constexpr std::string_view kHostile = "\"><script>alert('x')</script>&";

// The one-time ids of the page's offer forms, in order.
std::vector<std::string> TransIds(const std::string& page) {
    // The raw string needs its own delimiter, because the pattern contains a parenthesis followed
    // by a quote, which would end a plain one early.
    static const std::regex kField(R"re(name="trans_id" value="([0-9a-f]{32})")re");
    std::vector<std::string> ids;
    // Copies the captured ids, so the result stays valid when the page was a temporary of the
    // call.
    for (std::sregex_iterator it(page.begin(), page.end(), kField), end; it != end; ++it) ids.push_back((*it)[1]);
    return ids;
}

// Starts a server and signs in one player for each test. The sign-in goes straight to the service,
// so it costs nothing of the HTTP address rate.
class SandboxOfferwallTest : public ::testing::Test {
protected:
    // The second setting is the offerwall secret, which switches the offerwall on.
    explicit SandboxOfferwallTest(ServerSettings settings = {"", "offerwall-secret", "", ""}, HttpLimits limits = {})
        : fixture(std::move(settings)), server(fixture.Service(), "127.0.0.1", limits) {}
    void SetUp() override {
        // Port 0 lets the system choose a free port; Start returns the one in use, which the
        // clients and Origin need.
        port = server.Start(0);
        player = fixture.Service().SignInAnonymous().playerId;
    }
    void TearDown() override { server.Stop(); }

    // The query is sent as given, so callers encode special characters themselves.
    httplib::Result Page(const std::string& query) {
        return httplib::Client("127.0.0.1", port).Get("/play?" + query);
    }
    // The offerwall's own origin, as a browser names it for the page's forms.
    std::string Origin() const { return "http://127.0.0.1:" + std::to_string(port); }
    httplib::Result Complete(const std::string& userId, const std::string& offer, const std::string& transId,
                             const std::string& idfa = "device-1", httplib::Headers headers = {}) {
        // Empty headers stand for the normal case, a post from the offerwall's own page. A test
        // that wants a post without an origin must therefore pass some unrelated header.
        if (headers.empty()) headers = {{"Origin", Origin()}};
        const httplib::Params form{
            {"user_id", userId}, {"idfa", idfa}, {"pub_sub_id", "prod"}, {"offer", offer}, {"trans_id", transId}};
        return httplib::Client("127.0.0.1", port).Post("/play/complete", headers, form);
    }
    // The header fields every HTML answer carries.
    static void ExpectPageHeaders(const httplib::Result& result, const std::string& name) {
        // Dereferences the result, so callers first assert that the request got an answer.
        EXPECT_EQ(result->get_header_value("X-Content-Type-Options"), "nosniff") << name;
        EXPECT_EQ(result->get_header_value("Cache-Control"), "no-store") << name;
        const std::string policy = result->get_header_value("Content-Security-Policy");
        // Looks for parts of the policy and leaves the hash open, so that a change to the style
        // sheet does not break the tests.
        for (const char* part : {"default-src 'none'", "frame-ancestors 'none'", "form-action 'self'", "style-src 'sha256-"}) {
            EXPECT_NE(policy.find(part), std::string::npos) << name << ": " << policy;
        }
    }
    // Reads the uncollected reward from the service; an empty object means that nothing was
    // credited.
    Json Pending() { return fixture.Service().LoadItems(player, {"AdjoeCoinReward"}); }

    // Declared before the server, which uses its service: members are destroyed in reverse order,
    // so the service outlives the server.
    ServiceFixture fixture;
    HttpServer server;
    int port = 0;
    std::string player;
};

TEST_F(SandboxOfferwallTest, ThePageListsOffersWithEscapedValuesAndEachFormCreditsOnce) {
    auto page = Page("user_id=" + player + "&idfa=" + httplib::detail::encode_query_param(std::string(kHostile)) +
                     "&pub_sub_id=prod");
    ASSERT_TRUE(page);
    EXPECT_EQ(page->status, 200);
    EXPECT_EQ(page->get_header_value("Content-Type"), "text/html; charset=utf-8");
    ExpectPageHeaders(page, "page");
    for (const char* text : {"Complete: 250 coins", "Complete: 1,000 coins", "Complete: 2,500 coins", "prod"}) {
        EXPECT_NE(page->body.find(text), std::string::npos) << text;
    }
    // The pages have no script of their own, so a single match would mean that the hostile device
    // id got through unescaped.
    EXPECT_EQ(page->body.find("<script"), std::string::npos);
    EXPECT_NE(page->body.find("&quot;&gt;&lt;script&gt;alert(&#39;x&#39;)&lt;/script&gt;&amp;"), std::string::npos);
    const std::vector<std::string> ids = TransIds(page->body);
    ASSERT_EQ(ids.size(), 3u);
    EXPECT_NE(ids[0], ids[1]);

    // Sends the hostile device id again, because the completion page writes it into the form that
    // leads back to the offers.
    auto done = Complete(player, "garden-first-seed", ids[0], std::string(kHostile));
    ASSERT_TRUE(done);
    EXPECT_EQ(done->status, 200);
    EXPECT_EQ(done->get_header_value("Content-Type"), "text/html; charset=utf-8");
    ExpectPageHeaders(done, "completed");
    EXPECT_NE(done->body.find("Offer completed"), std::string::npos);
    EXPECT_EQ(done->body.find("<script"), std::string::npos);
    EXPECT_EQ(Pending(), (Json{{"AdjoeCoinReward", 250}}));

    // The same id a second time is answered with 200 as well, so the unchanged 250 below is what
    // proves that it credited once.
    auto again = Complete(player, "garden-first-seed", ids[0]);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->status, 200);
    EXPECT_NE(again->body.find("Already credited"), std::string::npos);
    EXPECT_EQ(Pending(), (Json{{"AdjoeCoinReward", 250}}));

    // A browser that sends no Origin names the page in its Referer.
    ASSERT_TRUE(Complete(player, "racer-level-10", ids[1], "device-1", {{"Referer", Origin() + "/play?user_id=" + player}}));
    // 250 from the first offer plus 1000 from this one: the Referer was accepted, and spending one
    // form left the page's other forms usable.
    EXPECT_EQ(Pending(), (Json{{"AdjoeCoinReward", 1250}}));
}

TEST_F(SandboxOfferwallTest, OnlyFormsTheServerIssuedForThePlayerAndOfferFromItsOwnPageCredit) {
    const std::vector<std::string> ids = TransIds(Page("user_id=" + player)->body);
    ASSERT_EQ(ids.size(), 3u);
    const std::string other = fixture.Service().SignInAnonymous().playerId;
    const std::vector<std::string> othersIds = TransIds(Page("user_id=" + other)->body);
    ASSERT_EQ(othersIds.size(), 3u);
    // Each case has one thing wrong. The first three send no headers of their own, so Complete
    // adds the right Origin and the id is at fault; the other four use a valid id with a wrong or
    // absent origin. The Referer host begins with the server's own address, so comparing just the
    // start of the host would let it through.
    const struct {
        const char* name;
        std::string offer;
        std::string transId;
        httplib::Headers headers;
    } cases[] = {
        {"an id the server never issued", "garden-first-seed", std::string(32, 'a'), {}},
        {"another player's id", "garden-first-seed", othersIds[0], {}},
        {"the id of another offer", "player-survey", ids[0], {}},
        {"another site's page", "garden-first-seed", ids[0], {{"Origin", "http://offers.example"}}},
        {"a page with an opaque origin", "garden-first-seed", ids[0], {{"Origin", "null"}}},
        {"another site's page, by Referer", "garden-first-seed", ids[0], {{"Referer", "http://127.0.0.1.example/play"}}},
        {"a post that names no page", "garden-first-seed", ids[0], {{"Accept", "text/html"}}},
    };
    for (const auto& c : cases) {
        auto result = Complete(player, c.offer, c.transId, "device-1", c.headers);
        ASSERT_TRUE(result) << c.name;
        EXPECT_EQ(result->status, 403) << c.name;
        EXPECT_NE(result->body.find("Not credited"), std::string::npos) << c.name << ": " << result->body;
        ExpectPageHeaders(result, c.name);
    }
    EXPECT_EQ(Pending(), Json::object());

    // A form expires an hour after its page was shown.
    fixture.Advance(GameService::kSandboxFormLifetime + 1);
    // The id was issued to this player for this offer and comes with the right Origin, so age is
    // the remaining reason to refuse it.
    EXPECT_EQ(Complete(player, "garden-first-seed", ids[0])->status, 403);
    const std::vector<std::string> fresh = TransIds(Page("user_id=" + player)->body);
    ASSERT_EQ(fresh.size(), 3u);
    // The ids follow the order of the offers, so the third belongs to the survey and its 2500
    // coins.
    EXPECT_EQ(Complete(player, "player-survey", fresh[2])->status, 200);
    EXPECT_EQ(Pending(), (Json{{"AdjoeCoinReward", 2500}}));
    EXPECT_EQ(fixture.Service().TrimStoredEvents(), 0u);
    auto db = fixture.Connect();
    // Nine forms were issued, three on each of three page views. Six have expired and one was
    // spent, which leaves two.
    auto forms = db->Prepare("SELECT COUNT(*) FROM sandbox_offer_forms");
    forms.Step();
    EXPECT_EQ(forms.Int(0), 2) << "the spent form and the expired ones are gone";
}

TEST_F(SandboxOfferwallTest, RefusalsArePagesThatCreditNothing) {
    // Well formed but never issued, so the cases that use it get past the shape check and fail for
    // the reason they name.
    const std::string id(32, 'a');
    const struct {
        const char* name;
        std::function<httplib::Result()> send;
        int status;
        const char* text;
    } cases[] = {
        {"page without a player", [&] { return Page("idfa=d"); }, 400, "No player"},
        {"page of an unknown player", [&] { return Page("user_id=%3Cb%3Enobody"); }, 404, "&lt;b&gt;nobody"},
        {"completion for an unknown player", [&] { return Complete("nobody", "player-survey", id); }, 404,
         "Unknown player"},
        {"unknown offer", [&] { return Complete(player, "free-coins", id); }, 400, "Unknown offer"},
        {"made-up transaction id", [&] { return Complete(player, "player-survey", "1"); }, 400, "Bad form"},
        {"completion that is not a form",
         [&] {
             // The body is written like a form's fields, but the content type says JSON; the type
             // alone must lead to 415.
             return httplib::Client("127.0.0.1", port)
                 .Post("/play/complete", {{"Origin", Origin()}},
                       "user_id=" + player + "&offer=player-survey&trans_id=" + id, "application/json");
         },
         415, "Not a form"},
    };
    // The requests are sent here one by one, so a failure carries the name of its case.
    for (const auto& c : cases) {
        auto result = c.send();
        ASSERT_TRUE(result) << c.name;
        EXPECT_EQ(result->status, c.status) << c.name;
        EXPECT_EQ(result->get_header_value("Content-Type"), "text/html; charset=utf-8") << c.name;
        ExpectPageHeaders(result, c.name);
        EXPECT_NE(result->body.find(c.text), std::string::npos) << c.name << ": " << result->body;
    }
    // Checked once after all cases, since no refusal may leave a credit behind.
    EXPECT_EQ(Pending(), Json::object());
}

class SandboxOfferwallOffTest : public SandboxOfferwallTest {
protected:
    // Default settings hold no offerwall secret. SetUp still signs in a player, so a 404 cannot
    // come from an unknown one.
    SandboxOfferwallOffTest() : SandboxOfferwallTest(ServerSettings{}) {}
};

TEST_F(SandboxOfferwallOffTest, WithoutTheOfferwallSecretThereAreNoOffers) {
    const std::function<httplib::Result()> requests[] = {
        [&] { return Page("user_id=" + player); },
        [&] { return Complete(player, "player-survey", std::string(32, 'a')); },
    };
    for (const auto& send : requests) {
        auto result = send();
        ASSERT_TRUE(result);
        EXPECT_EQ(result->status, 404);
        // The text matters as much as the status, because an unknown player is answered with 404
        // too.
        EXPECT_NE(result->body.find("Offerwall off"), std::string::npos);
    }
    EXPECT_EQ(Pending(), Json::object());
}

class SandboxOfferwallRateTest : public SandboxOfferwallTest {
protected:
    // Static because it runs to build an argument of the base constructor, before this object
    // exists.
    static HttpLimits ThreePerMinute() {
        HttpLimits limits;
        limits.signInsPerMinute = 3;
        return limits;
    }
    SandboxOfferwallRateTest() : SandboxOfferwallTest({"", "offerwall-secret", "", ""}, ThreePerMinute()) {}
};

// Page, completion and page use up the three requests of the address; the fourth is refused
// whichever of the two it is.
TEST_F(SandboxOfferwallRateTest, PagesAndCompletionsShareTheAddressRate) {
    auto first = Page("user_id=" + player);
    ASSERT_TRUE(first);
    const std::vector<std::string> ids = TransIds(first->body);
    ASSERT_EQ(ids.size(), 3u);
    EXPECT_EQ(Complete(player, "garden-first-seed", ids[0])->status, 200);
    EXPECT_EQ(Page("user_id=" + player)->status, 200);
    // This id is valid and unspent, so without the rate it would have credited 1000 more.
    auto refused = Complete(player, "racer-level-10", ids[1]);
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->status, 429);
    EXPECT_FALSE(refused->get_header_value("Retry-After").empty());
    EXPECT_NE(refused->body.find("Too many requests"), std::string::npos);
    EXPECT_EQ(Pending(), (Json{{"AdjoeCoinReward", 250}}));
}

}  // namespace
}  // namespace orv::server
