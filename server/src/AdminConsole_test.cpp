/*
 * Drives the operator's web console over real HTTP while holding the service behind it, so a test
 * can send a form and then read the outcome straight from the service. Plain HTTP tests follow one
 * path: log in for a cookie, read the session's CSRF token from a page, then post forms that carry
 * both. Browser tests run the same steps in headless Chromium, where the browser itself supplies
 * Origin and cookies. Time comes from the fixture's clock, which tests move to reach session
 * expiry or to place events on a chosen day.
 */
#include "server/AdminConsole.h"

#include <httplib.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <regex>

#include "rules/EnumExtensions.h"
#include "server/GameService.h"
#include "server/HttpServer.h"
#include "strategy/VariantReturns.h"
#include "testing/HeadlessBrowser.h"
#include "testing/LogCapture.h"
#include "testing/Prerequisite.h"
#include "testing/server/ServiceFixture.h"

namespace orv::server {
namespace {

using platform::Json;

constexpr const char* kToken = "console-admin-token-5d1c";

// Starts from the fixture's jackpot settings because the economy and jackpot pages are tested with
// a real jackpot claim; the token is what switches the console on.
ServerSettings AdminSettings() {
    ServerSettings settings = ServiceFixture::JackpotSettings();
    settings.adminToken = kToken;
    return settings;
}

// A service with an admin token behind a real HTTP server on 127.0.0.1.
class AdminConsoleTest : public ::testing::Test {
protected:
    // Takes the settings as a parameter so that a derived fixture can run the same server with the
    // console off.
    explicit AdminConsoleTest(ServerSettings settings = AdminSettings())
        : fixture(std::move(settings)), server(fixture.Service(), "127.0.0.1", {}, [](std::string_view) {}) {}
    // Port 0 lets the system choose a free port, so Origin() and Client() are usable only after
    // this has run.
    void SetUp() override { port = server.Start(0); }
    void TearDown() override { server.Stop(); }

    // Has to name the same host and port that Client() connects to, since the console compares a
    // form's Origin with its own address.
    std::string Origin() const { return "http://127.0.0.1:" + std::to_string(port); }
    // Makes a new client for each call. It keeps no cookies between requests, so a test shows a
    // session only by passing the Cookie header itself.
    httplib::Client Client() const { return httplib::Client("127.0.0.1", port); }
    // Posts a console form from the console's own page, with the session `cookie`.
    httplib::Result Post(const std::string& path, const httplib::Params& form, const std::string& cookie,
                         httplib::Headers headers = {}) {
        // Empty headers mean "from the console's own page". A test that wants a request without
        // Origin therefore has to pass some other header, as the refused cases do with X-None.
        if (headers.empty()) headers = {{"Origin", Origin()}};
        if (!cookie.empty()) headers.emplace("Cookie", cookie);
        return Client().Post(path, headers, form);
    }
    // Logs in and returns the "orv_admin=..." pair of the session cookie.
    std::string LogIn() {
        // The client does not follow redirects by default, so the 303 itself is seen here together
        // with its Set-Cookie header.
        auto reply = Post("/admin/login", {{"token", kToken}}, "");
        EXPECT_TRUE(reply && reply->status == 303) << (reply ? reply->body : "no answer");
        if (!reply) return {};
        const std::string cookie = reply->get_header_value("Set-Cookie");
        // Cuts the attributes off at the first semicolon, leaving what a browser would send back.
        // Without a Set-Cookie header the result is an empty string, which callers can test for.
        return cookie.substr(0, cookie.find(';'));
    }
    // The CSRF token of the session's pages.
    std::string Csrf(const std::string& cookie) {
        // The token belongs to the session and not to one page, so the value read here also fits
        // the grant, revoke and log-out forms.
        auto page = Client().Get("/admin/players", {{"Cookie", cookie}});
        std::smatch match;
        static const std::regex kField(R"re(name="csrf" value="([0-9a-f]{64})")re");
        // The null check comes first because there is no body to search when the request itself
        // failed.
        if (!page || !std::regex_search(page->body, match, kField)) {
            ADD_FAILURE() << "no CSRF token on the page";
            return {};
        }
        // Copied into a string on return; the match only points into the page's body, which ends
        // with this function.
        return match[1];
    }
    // Coins granted but not yet claimed by the player. A player without the item counts as 0, so
    // the tests can compare before a first grant too.
    uint64_t PendingGrant(const std::string& player) {
        const Json items = fixture.Service().LoadItems(player, {"SupportCoinGrant"});
        return items.value("SupportCoinGrant", uint64_t{0});
    }

    // Declared before the server, which is built on this fixture's service: members are created in
    // this order and destroyed in reverse, so the service outlives the server using it.
    ServiceFixture fixture;
    HttpServer server;
    int port = 0;
};

// Checks the headers wanted on every console answer, whatever its status; callers pass 200, 401,
// 403 and 404 replies. It must return void for ASSERT_TRUE to compile, and a failed assertion
// leaves only this helper, not the calling test.
void ExpectHardened(const httplib::Result& reply, const std::string& what) {
    ASSERT_TRUE(reply) << what;
    EXPECT_EQ(reply->get_header_value("Content-Type"), "text/html; charset=utf-8") << what;
    EXPECT_EQ(reply->get_header_value("X-Content-Type-Options"), "nosniff") << what;
    EXPECT_EQ(reply->get_header_value("Cache-Control"), "no-store") << what;
    const std::string policy = reply->get_header_value("Content-Security-Policy");
    // Looks for parts of the policy and not the whole text, so directives may be reordered. The
    // style hash is matched by its prefix alone, which lets the stylesheet change without touching
    // this test.
    for (const char* part : {"default-src 'none'", "style-src 'sha256-", "img-src data:", "form-action 'self'",
                             "frame-ancestors 'none'"}) {
        EXPECT_NE(policy.find(part), std::string::npos) << what << ": " << policy;
    }
}

// Requests each page twice, without and with the cookie. Without it the answer is 401 with the
// log-in form in place of the page, for a valid player id as well.
TEST_F(AdminConsoleTest, EveryPageIsHardenedAndNeedsALogIn) {
    const std::string player = fixture.Service().SignInAnonymous().playerId;
    const std::string cookie = LogIn();
    ASSERT_FALSE(cookie.empty());
    for (const std::string& path :
         std::vector<std::string>{"/admin/players", "/admin/players?q=x", "/admin/player?id=" + player,
                                  "/admin/economy", "/admin/jackpot", "/admin/play", "/admin/audit", "/admin/"}) {
        auto anonymous = Client().Get(path);
        ExpectHardened(anonymous, path + " without a session");
        EXPECT_EQ(anonymous->status, 401) << path;
        EXPECT_NE(anonymous->body.find("name=\"token\""), std::string::npos) << path << " shows the log-in form";
        auto page = Client().Get(path, {{"Cookie", cookie}});
        ExpectHardened(page, path);
        EXPECT_EQ(page->status, 200) << path;
        // The policy's default-src 'none' would block scripts anyway; this makes sure the pages do
        // not depend on any.
        EXPECT_EQ(page->body.find("<script"), std::string::npos) << path;
        EXPECT_EQ(page->body.find("src="), std::string::npos) << path << " loads nothing from outside";
    }
    ExpectHardened(Client().Get("/admin/login"), "the log-in page");
    ExpectHardened(Client().Get("/admin/nothing", {{"Cookie", cookie}}), "an unknown page");
}

TEST_F(AdminConsoleTest, TheSessionCookieIsStrictAndHttpOnlyAndSecureBehindAnHttpsProxy) {
    auto plain = Post("/admin/login", {{"token", kToken}}, "");
    ASSERT_TRUE(plain);
    const std::string cookie = plain->get_header_value("Set-Cookie");
    EXPECT_TRUE(std::regex_search(cookie, std::regex("^orv_admin=[0-9a-f]{64}; "))) << cookie;
    // 28800 seconds are 8 hours, the same span after which the server ends the session in the
    // expiry test below.
    for (const char* part : {"; Path=/admin", "; HttpOnly", "; SameSite=Strict", "; Max-Age=28800"}) {
        EXPECT_NE(cookie.find(part), std::string::npos) << cookie;
    }
    EXPECT_EQ(cookie.find("Secure"), std::string::npos) << "no TLS, no Secure: the browser would drop the cookie";
    EXPECT_EQ(plain->get_header_value("Location"), "/admin/players");

    // Passing headers replaces the default ones, so Origin has to be repeated beside the proxy
    // header.
    auto proxied =
        Post("/admin/login", {{"token", kToken}}, "", {{"Origin", Origin()}, {"X-Forwarded-Proto", "https"}});
    ASSERT_TRUE(proxied);
    EXPECT_NE(proxied->get_header_value("Set-Cookie").find("; Secure"), std::string::npos);
    // 74 characters are "orv_admin=" (10) plus the 64 hex digits of the id. Comparing whole
    // cookies would prove nothing, as "; Secure" alone makes them differ.
    EXPECT_NE(proxied->get_header_value("Set-Cookie").substr(0, 74), cookie.substr(0, 74)) << "a fresh random id";
}

TEST_F(AdminConsoleTest, FormsFromAnotherSiteOrWithoutTheSessionsTokenChangeNothing) {
    const std::string player = fixture.Service().SignInAnonymous().playerId;
    const std::string cookie = LogIn();
    const std::string csrf = Csrf(cookie);
    // A complete, already confirmed grant. Each refused case below spoils one thing in it, so a
    // 403 can be put down to that one thing.
    const httplib::Params grant{{"id", player},
                                {"coins", "500"},
                                {"csrf", csrf},
                                {"confirm", "yes"},
                                {"action", "0123456789abcdef0123456789abcdef"}};
    struct Case {
        const char* what;
        httplib::Headers headers;
        bool withCsrf;
    };
    // The first four cases carry the right CSRF token and fail on where they come from; the last
    // comes from the right place and lacks the token. Both checks are thus shown to work on their
    // own.
    const Case refused[] = {
        {"no Origin and no Referer", {{"X-None", "1"}}, true},
        {"another site's Origin", {{"Origin", "http://evil.example"}}, true},
        {"an opaque Origin", {{"Origin", "null"}}, true},
        {"another site's Referer", {{"Referer", "http://evil.example/admin/player"}}, true},
        {"the console's Origin but no CSRF token", {{"Origin", Origin()}}, false},
    };
    for (const Case& c : refused) {
        httplib::Params form = grant;
        if (!c.withCsrf) form.erase("csrf");
        auto reply = Post("/admin/grant", form, cookie, c.headers);
        ASSERT_TRUE(reply) << c.what;
        EXPECT_EQ(reply->status, 403) << c.what;
        ExpectHardened(reply, c.what);
    }
    httplib::Params wrongToken = grant;
    // Form parameters may hold a name more than once, so the right token has to be erased first;
    // adding alone would send both.
    wrongToken.erase("csrf");
    wrongToken.emplace("csrf", std::string(64, 'a'));
    EXPECT_EQ(Post("/admin/grant", wrongToken, cookie)->status, 403) << "another token";
    // Read before the valid grant below, so that any coins from a refused form would show.
    EXPECT_EQ(PendingGrant(player), 0u);

    // The unspoiled form succeeds, which proves that the refusals were not caused by its other
    // fields. Sent again with the same action id it gets 409, and the player has 500 coins
    // pending, not 1,000.
    EXPECT_EQ(Post("/admin/grant", grant, cookie)->status, 200);
    EXPECT_EQ(Post("/admin/grant", grant, cookie)->status, 409) << "the same confirmation sent again";
    EXPECT_EQ(PendingGrant(player), 500u);
}

// Walks through both steps of an action: a post without "confirm" returns a page with a one-time
// action id, and a second post with that id and "confirm" ends the sessions. The player's token is
// tried after each step.
TEST_F(AdminConsoleTest, ARevocationAsksFirstThenEndsThePlayersSessionsWithAnAuditRecord) {
    const SignInResult player = fixture.Service().SignInAnonymous();
    const std::string cookie = LogIn();
    const std::string csrf = Csrf(cookie);
    auto asked = Post("/admin/revoke", {{"id", player.playerId}, {"csrf", csrf}}, cookie);
    ASSERT_TRUE(asked);
    EXPECT_NE(asked->body.find("Really revoke the sessions of"), std::string::npos);
    EXPECT_EQ(fixture.Service().Authenticate(player.token), player.playerId) << "nothing before the confirmation";
    std::smatch action;
    // The match points into the body of `asked`, so that reply has to stay alive until the action
    // id has been sent.
    ASSERT_TRUE(std::regex_search(asked->body, action, std::regex(R"re(name="action" value="([0-9a-f]{32})")re")));

    auto done = Post("/admin/revoke", {{"id", player.playerId}, {"csrf", csrf}, {"confirm", "yes"}, {"action", action[1]}},
                     cookie);
    ASSERT_TRUE(done);
    EXPECT_EQ(done->status, 200);
    EXPECT_THROW(fixture.Service().Authenticate(player.token), ServiceError);
    auto audit = Client().Get("/admin/audit", {{"Cookie", cookie}});
    ASSERT_TRUE(audit);
    EXPECT_NE(audit->body.find("revoke"), std::string::npos);
    EXPECT_NE(audit->body.find(player.playerId), std::string::npos);
    // An unknown player is refused at the first step, before any confirmation page.
    EXPECT_EQ(Post("/admin/revoke", {{"id", "no-such-player"}, {"csrf", csrf}}, cookie)->status, 404);
}

TEST_F(AdminConsoleTest, WrongTokensBackOffLikeTheAdminApiAndAreNeverEchoedOrLogged) {
    // Created before the first attempt, so that the log lines of all the log-ins below are
    // captured.
    testing::LogCapture log;
    const std::string guess = "guessed-token-7f3a";
    for (int i = 0; i < 6; ++i) {  // 5 free failures, then the sixth blocks the address
        auto reply = Post("/admin/login", {{"token", guess}}, "");
        ASSERT_TRUE(reply);
        EXPECT_EQ(reply->status, 401);
        EXPECT_EQ(reply->body.find(guess), std::string::npos);
        EXPECT_TRUE(reply->get_header_value("Set-Cookie").empty());
    }
    // The right token gets 429 as well, so the back-off is decided before the token counts.
    // Otherwise the differing answer would reveal a correct guess during the wait.
    auto blocked = Post("/admin/login", {{"token", kToken}}, "");
    ASSERT_TRUE(blocked);
    EXPECT_EQ(blocked->status, 429) << "even the right token waits";
    EXPECT_EQ(blocked->get_header_value("Retry-After"), "1");
    httplib::Client api = Client();
    api.set_bearer_token_auth(kToken);
    // Player "x" need not exist: the request is turned away by the back-off before the player
    // matters.
    EXPECT_EQ(api.Post("/v1/admin/players/x/support-grant", R"({"coins":1})", "application/json")->status, 429)
        << "one back-off for the console and the admin API";
    EXPECT_FALSE(log.Contains(guess));
    EXPECT_FALSE(log.Contains(kToken));
}

TEST_F(AdminConsoleTest, SessionsExpireAfterTheSettingAndLogOutEndsThem) {
    std::string cookie = LogIn();
    // One second short of 8 hours (28,799 s) the session still works; at 28,800 s it is over. The
    // request in between does not extend it, so the lifetime runs from the log-in and not from the
    // last use.
    fixture.Advance(8 * 3600 - 1);
    EXPECT_EQ(Client().Get("/admin/players", {{"Cookie", cookie}})->status, 200);
    fixture.Advance(1);
    EXPECT_EQ(Client().Get("/admin/players", {{"Cookie", cookie}})->status, 401) << "8 hours later";

    cookie = LogIn();
    // The CSRF token is read anew because this is a second session; the first one has expired
    // along with its token.
    auto out = Post("/admin/logout", {{"csrf", Csrf(cookie)}}, cookie);
    ASSERT_TRUE(out);
    EXPECT_EQ(out->status, 303);
    EXPECT_NE(out->get_header_value("Set-Cookie").find("orv_admin=; "), std::string::npos);
    // Clearing the cookie only affects the browser. Sending the old value once more shows that the
    // server has dropped the session too.
    EXPECT_EQ(Client().Get("/admin/players", {{"Cookie", cookie}})->status, 401) << "the old cookie after log-out";
}

// Runs the same server on default settings, which hold no admin token.
class AdminConsoleOffTest : public AdminConsoleTest {
protected:
    AdminConsoleOffTest() : AdminConsoleTest(ServerSettings{}) {}
};

// The console answers 404 here, not the 401 that asks for a log-in, and its error page carries the
// same protective headers as the others.
TEST_F(AdminConsoleOffTest, WithoutAnAdminTokenTheConsoleIsOff) {
    for (const char* path : {"/admin/", "/admin/login", "/admin/players"}) {
        auto reply = Client().Get(path);
        ExpectHardened(reply, path);
        EXPECT_EQ(reply->status, 404) << path;
    }
    EXPECT_EQ(Post("/admin/login", {{"token", ""}}, "")->status, 404);
}

// The console in headless Chromium, as an operator uses it: every form is sent by the browser.
class AdminConsoleBrowserTest : public AdminConsoleTest {
protected:
    static constexpr int64_t kSeededDay = ServiceFixture::kStart - 2 * 86400;  // 2026-12-12

    // Looks for the browser before the server is started. Screenshots go to ORV_SCREENSHOT_DIR
    // when that is set, so they can be looked at after the run, and otherwise to the fixture's
    // folder.
    void SetUp() override {
        chromium = testing::HeadlessBrowser::FindChromium();
        ORV_REQUIRE(!chromium.empty(), "chromium is not installed (scripts/packages/browser.txt)");
        AdminConsoleTest::SetUp();
        const char* keep = std::getenv("ORV_SCREENSHOT_DIR");
        shots = keep ? std::filesystem::path(keep) : fixture.Folder();
    }
    std::string Url(const std::string& path) const { return Origin() + path; }
    void Shoot(testing::HeadlessBrowser& browser, const std::string& name) {
        browser.Screenshot(shots / ("admin_" + name + ".png"));
    }
    // Sets the value of the page's input `name`.
    static void Type(testing::HeadlessBrowser& browser, const std::string& name, const std::string& value) {
        // Dumping the value as JSON yields a quoted, escaped script literal, so quotes in it
        // cannot break the expression. The name is inserted as it is and must be a plain word; the
        // first input of that name is used.
        browser.Evaluate("document.querySelector('input[name=\"" + name + "\"]').value = " + Json(value).dump());
    }
    // Adds a form with `fields` posting to `action` to the page; click "#forged button" to send it.
    static void AddForm(testing::HeadlessBrowser& browser, const std::string& action, const Json& fields) {
        // The form is sent from the console's own page, so its Origin is right and the outcome
        // rests on the fields alone. Submitting it loads a new page, which removes the form; the
        // id "forged" can therefore be used again.
        browser.Evaluate(
            "(() => { const f = document.createElement('form'); f.id = 'forged'; f.method = 'post'; "
            "f.action = " +
            Json(action).dump() + "; for (const [k, v] of Object.entries(" + fields.dump() +
            ")) { const i = document.createElement('input'); i.type = 'hidden'; "
            "i.name = k; i.value = v; f.appendChild(i); } const b = document.createElement('button'); "
            "b.type = 'submit'; f.appendChild(b); document.body.appendChild(f); return true; })()");
    }

    std::string chromium;
    std::filesystem::path shots;
};

// Follows one grant from log-in to audit record, then sends the confirmation again and once more
// without its CSRF token. The pending amount is read from the service at each stage: 0 before
// confirming, 1,234 after, and still 1,234 at the end.
TEST_F(AdminConsoleBrowserTest, AnOperatorLogsInFindsAPlayerGrantsCoinsOnceAndForgedFormsAreRefused) {
    GameService& service = fixture.Service();
    const std::string lou = service.SignInAnonymous().playerId;
    service.SaveItems(lou, {{"DisplayName", "Lucky Lou"}, {"TotalCoins", 5000}});
    const std::string other = service.SignInAnonymous().playerId;
    service.SaveItems(other, {{"DisplayName", "Someone Else"}});

    testing::HeadlessBrowser browser(chromium, fixture.Folder() / "chromium");
    std::string page = browser.Open(Url("/admin/"));
    EXPECT_NE(page.find("Admin token"), std::string::npos);
    Shoot(browser, "login");
    Type(browser, "token", kToken);
    page = browser.ClickAndWait("main button");
    EXPECT_NE(page.find("Newest players"), std::string::npos);
    EXPECT_EQ(browser.Evaluate("document.cookie"), "") << "the session cookie is HttpOnly";

    // Written in a different case from "Lucky Lou" to show that the search ignores case.
    Type(browser, "q", "lucky LOU");
    page = browser.ClickAndWait("main form button");
    EXPECT_NE(page.find(lou), std::string::npos);
    EXPECT_EQ(page.find(other), std::string::npos);
    Shoot(browser, "players");

    page = browser.ClickAndWait("main table a");
    EXPECT_NE(page.find("Lucky Lou"), std::string::npos);
    Shoot(browser, "player");
    Type(browser, "coins", "1234");
    page = browser.ClickAndWait("form[action=\"/admin/grant\"] button");
    EXPECT_NE(page.find("Really grant 1,234 support coins"), std::string::npos);
    EXPECT_EQ(PendingGrant(lou), 0u) << "nothing before the confirmation";
    Shoot(browser, "confirm");
    // Keeps the hidden fields of the confirmation page, CSRF token and action id included, before
    // the click leaves that page; both forged forms are built from them.
    const Json confirmation = browser.Evaluate(
        "Object.fromEntries([...document.querySelectorAll('main form input')].map(i => [i.name, i.value]))");
    page = browser.ClickAndWait("main form button");
    EXPECT_NE(page.find("1,234 support coins granted"), std::string::npos);
    EXPECT_EQ(PendingGrant(lou), 1234u);
    Shoot(browser, "granted");

    AddForm(browser, "/admin/grant", confirmation);
    page = browser.ClickAndWait("#forged button");
    EXPECT_NE(page.find("Already done"), std::string::npos) << "the confirmation sent again";
    Json forged = confirmation;
    forged.erase("csrf");
    // A new action id, so that the refusal must come from the absent CSRF token and not from the
    // repeated confirmation.
    forged["action"] = "00112233445566778899aabbccddeeff";
    AddForm(browser, "/admin/grant", forged);
    page = browser.ClickAndWait("#forged button");
    EXPECT_NE(page.find("does not carry this session"), std::string::npos) << "a form without the CSRF token";
    EXPECT_EQ(PendingGrant(lou), 1234u) << "granted once";

    page = browser.Open(Url("/admin/audit"));
    // Two rows are the heading and the one grant; neither the repeated nor the forged form added a
    // record.
    EXPECT_EQ(browser.Evaluate("document.querySelectorAll('main table tr').length"), 2) << "one audit record";
    EXPECT_NE(page.find("1234 coins"), std::string::npos);
    Shoot(browser, "audit");

    page = browser.ClickAndWait("nav button");
    EXPECT_NE(page.find("Admin token"), std::string::npos);
    page = browser.Open(Url("/admin/players"));
    EXPECT_NE(page.find("Admin token"), std::string::npos) << "logged out";
}

// Fills one past day with known activity and compares that day's row in each of the three economy
// tables, then checks the jackpot and play pages against the same data. Expected sums are built
// from the seeded amounts or from what the service returned, so a changed starting grant or bonus
// does not break the test.
TEST_F(AdminConsoleBrowserTest, TheEconomyShowsTheSeededDaysFiguresAndEveryPageDraws) {
    GameService& service = fixture.Service();
    const SignInResult launched = service.SignInAnonymous();
    const std::string player = launched.playerId;
    const SignInResult bonusLaunched = service.SignInAnonymous();
    const std::string bonusPlayer = bonusLaunched.playerId;
    const std::string idle = service.SignInAnonymous().playerId;  // no event that day
    // The service stamps activity with the fixture's clock, so the clock has to be moved to the
    // seeded day before anything is recorded.
    fixture.SetNow(kSeededDay + 10 * 3600);
    // Three launches that day: two of one player, one of the other.
    service.SignInAnonymous(launched.token);
    service.SignInAnonymous(launched.token);
    service.SignInAnonymous(bonusLaunched.token);
    struct Round {
        double bet;
        double won;
    };
    // Bets add up to 100 + 250 + 500 = 850 and wins to 0 + 1,000 + 200 = 1,200.
    const Round rounds[] = {{100, 0}, {250, 1000}, {500, 200}};
    const std::string jacks = EnumExtensions::GetDescription(GameMode::JacksOrBetter);
    double bets = 0, wins = 0;
    Json events = Json::array();
    for (const Round& round : rounds) {
        events.push_back(
            {{"name", "gameRoundStarted"}, {"params", {{"gameModeName", jacks}, {"gameRoundTotalBet", round.bet}}}});
        // The completed event repeats the bet of the started one. The expected total is 850 and
        // not 1,700, so a round's bet must be counted once.
        events.push_back(
            {{"name", "gameRoundCompleted"},
             {"params",
              {{"gameModeName", jacks}, {"gameRoundTotalBet", round.bet}, {"gameRoundCoinsWon", round.won}}}});
        bets += round.bet;
        wins += round.won;
    }
    // The device's credits: a calendar reward, a rewarded video and two purchases in two currencies.
    const auto credited = [](Json params) { return Json{{"name", "coins_credited"}, {"params", std::move(params)}}; };
    events.push_back(credited({{"source", "calendar"}, {"coins", 2500}}));
    events.push_back(credited({{"source", "rewarded_video"}, {"coins", 300}}));
    events.push_back({{"name", "add_to_cart"}});
    events.push_back(credited({{"source", "purchase"}, {"coins", 6000}, {"productID", "coins_6000"}, {"price", 4.99},
                               {"currency", "EUR"}, {"revenueUSD", 5.4}}));
    events.push_back({{"name", "iapFirstConversion"}, {"params", {{"productID", "coins_6000"}, {"revenueUSD", 5.4}}}});
    events.push_back({{"name", "add_to_cart"}});
    events.push_back(credited({{"source", "purchase"}, {"coins", 1000}, {"productID", "coins_1000"}, {"price", 0.99},
                               {"currency", "USD"}, {"revenueUSD", 0.99}}));
    events.push_back({{"name", "ad_view"}, {"params", {{"revenueUSD", 0.0125}}}});
    events.push_back({{"name", "ad_view"}, {"params", {{"revenueUSD", 0.02}}}});
    service.RecordEvents(player, events);
    service.CallFunction(bonusPlayer, "OrvCCMBackend", "InitUser", Json::object());
    // Read before the bonuses are claimed, while the balance still consists of the starting grant
    // alone.
    const uint64_t startingGrant = service.LoadItems(bonusPlayer, {"TotalCoins"})["TotalCoins"];
    const uint64_t bonus =
        Json::parse(service.CallFunction(bonusPlayer, "OrvCCMBackend", "ClaimHourlyBonus", Json::object())
                        .get<std::string>())["reward"];
    // Granting only makes the coins pending; the claim on the next line credits them, which is
    // when they count as coins in.
    service.GrantSupport(bonusPlayer, 777);
    service.CallFunction(bonusPlayer, "OrvCCMBackend", "ClaimSupportBonus", Json::object());
    const uint64_t jackpot = service.CallFunction(player, "OrvCCMBackend", "ClaimJackpotReward",
                                                  fixture.StackedRoyalArgs(player, 100, 0, "Lou"));
    fixture.SetNow(kSeededDay + 86400 + 3600);
    service.GrantSupport(idle, 5);  // the next day; pending, not credited
    // Back to the present before logging in, since a session's age is measured on this same clock.
    fixture.SetNow(ServiceFixture::kStart);

    testing::HeadlessBrowser browser(chromium, fixture.Folder() / "chromium");
    browser.Open(Url("/admin/login"));
    Type(browser, "token", kToken);
    browser.ClickAndWait("main button");
    const std::string economy = browser.Open(Url("/admin/economy"));
    // For each table on the page, takes the row whose first cell is the seeded day and returns its
    // cell texts. The script fails if a table has no such row, so a missing day cannot pass
    // unnoticed.
    const Json rows = browser.Evaluate(
        "[...document.querySelectorAll('main table')].map(t => [...[...t.rows].find(r => r.cells[0].textContent == "
        "'2026-12-12').cells].map(c => c.textContent))");
    const auto thousands = [](uint64_t n) {
        std::string digits = std::to_string(n);
        // Works from the right, so commas already placed do not shift the positions still to come:
        // 1234567 becomes 1234,567 and then 1,234,567. Numbers of up to three digits stay as they
        // are.
        for (size_t at = digits.size(); at > 3; at -= 3) digits.insert(at - 3, ",");
        return digits;
    };
    // 7000 is the sum of the two purchases, 6,000 and 1,000. The 5 coins for the idle player are
    // left out because they were granted a day later and not claimed.
    const uint64_t coinsIn = startingGrant + bonus + 777 + jackpot + 2500 + 7000 + 300;
    // Revenue is 5.40 + 0.99 = 6.39 dollars and ad revenue 0.0125 + 0.02 = 0.0325. The two
    // currencies run together because textContent puts nothing between their lines. A dash marks a
    // source the game did not report at all, as opposed to a 0.
    const Json expected = {
        {"2026-12-12", "2", "3", "3", thousands(static_cast<uint64_t>(bets)), thousands(static_cast<uint64_t>(wins))},
        {"2026-12-12", thousands(startingGrant), thousands(bonus), "777", "0", thousands(jackpot), "2,500", "7,000",
         "300", "–", "–", thousands(coinsIn)},
        {"2026-12-12", "2", "1", "4.99 EUR0.99 USD", "6.39", "2", "0.0325"},
    };
    EXPECT_EQ(rows, expected);
    EXPECT_NE(economy.find("Not reported by the game in these 30 days: Welcome grants, Announcement rewards."),
              std::string::npos);
    EXPECT_EQ(browser.Evaluate("document.querySelectorAll('main svg').length"), 3) << "three charts";
    Shoot(browser, "economy");

    const std::string claims = browser.Open(Url("/admin/jackpot"));
    EXPECT_NE(claims.find(player), std::string::npos) << "the claim is listed";
    Shoot(browser, "jackpot");
    // Waits for the theoretical returns to be ready before the play page is opened, so that the
    // page does not depend on how fast they are computed.
    VariantReturns::Shared(service.PayTables(), {})->WaitReady();
    const std::string play = browser.Open(Url("/admin/play"));
    EXPECT_NE(play.find(jacks), std::string::npos);
    // The fifth cell of the game's row is the return actually paid: 1,200 / 850, about 1.41,
    // written by the same formatter that the expected value uses.
    EXPECT_EQ(browser.Evaluate("[...document.querySelectorAll('main table tr')].find(r => r.cells[0].textContent == " +
                               Json(jacks).dump() + ").cells[4].textContent"),
              VariantReturns::Format(wins / bets));
    Shoot(browser, "play");
}

}  // namespace
}  // namespace orv::server
