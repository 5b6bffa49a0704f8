/*
 * Tests the reports through the real service, on both SQLite and PostgreSQL. Each test signs
 * players in, produces events, credits or saved items by calling the service, and then opens a
 * read on the storage to compare the report with totals worked out by hand. The fixture's clock
 * decides which day a row belongs to, so moving it back and forth between calls spreads the data
 * over yesterday and today. The last test covers the audit record written along with a support
 * grant.
 */
#include "server/ConsoleReports.h"
#include "testing/Prerequisite.h"

#include <gtest/gtest.h>

#include <set>

#include "server/AdminAudit.h"
#include "server/CoinLedger.h"
#include "server/Crypto.h"
#include "server/ServiceError.h"
#include "testing/server/ServiceFixture.h"

namespace orv::server {
namespace {

using platform::Json;

// The reports' SQL differs by dialect (JSON parameters, LIKE), so they run on both storages.
class ConsoleReportsTest : public ::testing::TestWithParam<Storage> {
protected:
    ConsoleReportsTest() : fixture({}, GetParam()) {}
    void SetUp() override {
        const std::string reason = ServiceFixture::SkipReason(GetParam());
        ORV_REQUIRE(reason.empty(), reason);
    }
    // Follows the fixture's clock, so its result changes after Advance; keep a copy when a day is
    // needed across a jump.
    int64_t Today() const { return fixture.Now() / ConsoleReports::kDaySeconds; }

    ServiceFixture fixture;
};

TEST_P(ConsoleReportsTest, EconomyAndPlayAddUpTheEventsAndTheLedgerPerDayAndIgnoreParametersThatAreNoNumbers) {
    GameService& service = fixture.Service();
    const std::string a = service.SignInAnonymous().playerId;
    const std::string b = service.SignInAnonymous().playerId;
    const Json round = {{"gameModeName", "DEUCES WILD"}, {"gameRoundTotalBet", 25}, {"gameRoundCoinsWon", 40.5}};
    // The second completed round carries its bet as text and its win as an array. It still counts
    // as a round, but must add nothing to the sums.
    service.RecordEvents(
        a,
        Json::array(
            {{{"name", "gameRoundStarted"}, {"params", round}},
             {{"name", "gameRoundCompleted"}, {"params", round}},
             {{"name", "gameRoundCompleted"},
              {"params",
               {{"gameModeName", "DEUCES WILD"}, {"gameRoundTotalBet", "75"}, {"gameRoundCoinsWon", Json::array()}}}},
             {{"name", "ad_view"}, {"params", {{"revenueUSD", 0.5}}}}}));
    fixture.Advance(-ConsoleReports::kDaySeconds);  // yesterday
    // Initialising b while the clock stands on yesterday dates the starting grant there, although
    // b signed in today. That makes b yesterday's only active player.
    service.CallFunction(b, "OrvCCMBackend", "InitUser", Json::object());
    // Nothing else has credited b yet, so the balance equals the grant.
    const uint64_t grant = service.LoadItems(b, {"TotalCoins"})["TotalCoins"];
    fixture.Advance(ConsoleReports::kDaySeconds);

    service.ReadStorage([&](Database& db) {
        const ConsoleReports reports(db);
        const auto days = reports.Economy(Today() - 1, Today());
        ASSERT_EQ(days.size(), 2u);
        EXPECT_EQ(days[0].day, Today() - 1);
        EXPECT_EQ(days[0].activePlayers, 1);
        EXPECT_EQ(days[0].credited.at(CoinLedger::kStartingGrant), static_cast<int64_t>(grant));
        EXPECT_EQ(days[0].rounds, 0);
        EXPECT_EQ(days[1].activePlayers, 2) << "a with events, b signed in";
        // Counts started rounds, of which there is one; the two completed ones show up in Play
        // below.
        EXPECT_EQ(days[1].rounds, 1);
        EXPECT_DOUBLE_EQ(days[1].bets, 25);
        EXPECT_DOUBLE_EQ(days[1].wins, 40.5) << "a text or array amount counts 0";
        EXPECT_EQ(days[1].adImpressions, 1);
        EXPECT_DOUBLE_EQ(days[1].adRevenue, 0.5);
        EXPECT_TRUE(days[1].credited.empty());

        // A start of 0 takes in the events of all days.
        const auto play = reports.Play(0);
        ASSERT_EQ(play.size(), 1u);
        EXPECT_EQ(play[0].gameModeName, "DEUCES WILD");
        EXPECT_EQ(play[0].rounds, 2);
        EXPECT_DOUBLE_EQ(play[0].bets, 25);
        EXPECT_DOUBLE_EQ(play[0].wins, 40.5);
    });
}

TEST_P(ConsoleReportsTest, SessionsAreSignInsAndTheDevicesCreditsAddUpPerSourceAndPurchasesPerCurrency) {
    GameService& service = fixture.Service();
    fixture.Advance(-ConsoleReports::kDaySeconds);  // yesterday: a new player and one more launch
    const SignInResult a = service.SignInAnonymous();
    // Signing in with an existing token counts as another session of the same player, so yesterday
    // has 2 sessions but 1 active player.
    service.SignInAnonymous(a.token);
    fixture.Advance(ConsoleReports::kDaySeconds);
    const SignInResult b = service.SignInAnonymous();  // today: b signs in only
    service.SignInAnonymous(a.token);
    service.SignInAnonymous(a.token);
    // The refused sign-in must leave today's count at 3.
    EXPECT_THROW(service.SignInAnonymous(std::string("not-a-token")), ServiceError);
    // Takes the coins as JSON, so that a test can also send an amount as text.
    const auto credit = [](const char* source, const Json& coins) {
        return Json{{"name", "coins_credited"}, {"params", {{"source", source}, {"coins", coins}}}};
    };
    const auto purchase = [](double price, const char* currency, double usd) {
        return Json{{"name", "coins_credited"},
                    {"params",
                     {{"source", "purchase"}, {"coins", 6000}, {"price", price}, {"currency", currency},
                      {"revenueUSD", usd}}}};
    };
    // Rewarded videos add up to 300 + 150 = 450, and the three purchases to 3 * 6000 = 18000
    // coins. The calendar stays at 2500, since "9999" is text.
    service.RecordEvents(a.playerId, Json::array({credit("calendar", 2500), credit("rewarded_video", 300),
                                                  credit("rewarded_video", 150), credit("calendar", "9999"),
                                                  purchase(4.99, "EUR", 5.4), purchase(4.99, "EUR", 5.4),
                                                  purchase(0.99, "USD", 0.99)}));

    service.ReadStorage([&](Database& db) {
        const auto days = ConsoleReports(db).Economy(Today() - 1, Today());
        ASSERT_EQ(days.size(), 2u);
        EXPECT_EQ(days[0].sessions, 2);
        EXPECT_EQ(days[0].activePlayers, 1);
        EXPECT_TRUE(days[0].reported.empty());
        EXPECT_EQ(days[1].sessions, 3) << "b's first and a's two; a refused token is none";
        EXPECT_EQ(days[1].activePlayers, 2) << "b only signed in";
        const std::map<std::string, double> coins{{"calendar", 2500}, {"purchase", 18000}, {"rewarded_video", 450}};
        EXPECT_EQ(days[1].reported, coins) << "a text amount counts 0";
        ASSERT_EQ(days[1].revenue.size(), 2u);
        // Two purchases of 4.99 make 9.98 EUR, and the converted amounts 5.4 + 5.4 + 0.99 make
        // 11.79. The tolerance absorbs the rounding of binary fractions.
        EXPECT_NEAR(days[1].revenue.at("EUR"), 9.98, 1e-9);
        EXPECT_NEAR(days[1].revenue.at("USD"), 0.99, 1e-9);
        EXPECT_NEAR(days[1].revenueUSD, 11.79, 1e-9);
    });

    // Sign-ins are kept as long as the events: 90 days on, yesterday's go and today's stay.
    const int64_t today = Today();
    // The day was saved before this jump, because Today() now returns a day 90 later.
    fixture.Advance(90 * ConsoleReports::kDaySeconds);
    service.TrimStoredEvents();
    service.ReadStorage([&](Database& db) {
        const auto days = ConsoleReports(db).Economy(today - 1, today);
        EXPECT_EQ(days[0].sessions, 0);
        EXPECT_EQ(days[1].sessions, 3);
    });
    // Trimming old sign-ins must not cost a player the account: b's token still leads to the same
    // id.
    EXPECT_EQ(service.SignInAnonymous(b.token).playerId, b.playerId);
}

TEST_P(ConsoleReportsTest, EveryServerCreditIsInTheLedgerWithItsSourceAndARefusedClaimIsNot) {
    // Uses its own fixture instead of the shared one, because the jackpot and offerwall claims
    // need these settings.
    ServerSettings settings = ServiceFixture::JackpotSettings();
    settings.offerwallSecret = "offerwall-secret";
    ServiceFixture credited(settings, GetParam());
    GameService& service = credited.Service();
    const std::string player = service.SignInAnonymous().playerId;
    const auto call = [&](const char* function, const Json& args = Json::object()) {
        return service.CallFunction(player, "OrvCCMBackend", function, args);
    };
    call("InitUser");
    const uint64_t start = service.LoadItems(player, {"TotalCoins"})["TotalCoins"];
    const uint64_t bonus = Json::parse(call("ClaimHourlyBonus").get<std::string>())["reward"];
    // The clock has not moved since the first claim, so the second is refused and must leave no
    // ledger row.
    EXPECT_THROW(call("ClaimHourlyBonus"), ServiceError);
    // The grant only becomes pending here; the claim on the next line credits it and uses it up.
    service.GrantSupport(player, 300);
    call("ClaimSupportBonus");
    EXPECT_THROW(call("ClaimSupportBonus"), ServiceError) << "nothing pending";
    // The signature is computed over the user, the coins and the transaction id, in exactly this
    // text form. The reward reaches the balance with the claim that follows.
    service.CreditOfferwallReward(player, "40", "T1",
                                  Crypto::HmacSha256Hex("offerwall-secret", "user_id=" + player + "&coins=40&trans_id=T1"));
    call("ClaimAdjoeReward");
    const uint64_t jackpot = call("ClaimJackpotReward", credited.StackedRoyalArgs(player, 100, 0, "A"));

    Json credits;
    service.ReadStorage([&](Database& db) { credits = ConsoleReports(db).Credits(player, 50); });
    // A multiset ignores the order of the credits but still shows a credit that was recorded
    // twice.
    std::multiset<std::pair<std::string, uint64_t>> found;
    for (const auto& credit : credits) found.emplace(credit["source"].get<std::string>(), credit["coins"].get<uint64_t>());
    const std::multiset<std::pair<std::string, uint64_t>> expected{
        {CoinLedger::kStartingGrant, start}, {CoinLedger::kHourlyBonus, bonus}, {CoinLedger::kSupportGrant, 300},
        {CoinLedger::kOfferwall, 40},        {CoinLedger::kJackpot, jackpot}};
    EXPECT_EQ(found, expected);
    // The player began without coins from elsewhere, so the five credits together must equal the
    // balance.
    uint64_t sum = 0;
    for (const auto& [source, coins] : found) sum += coins;
    EXPECT_EQ(service.LoadItems(player, {"TotalCoins"})["TotalCoins"], sum) << "the ledger adds up to the balance";
}

TEST_P(ConsoleReportsTest, PlayersAreFoundByIdPrefixOrByNameWithWildcardsTakenLiterally) {
    GameService& service = fixture.Service();
    const std::string lou = service.SignInAnonymous().playerId;
    service.SaveItems(lou, {{"DisplayName", "Lucky_Lou 100%"}});
    const std::string other = service.SignInAnonymous().playerId;
    // Differs from the first name just where a wildcard would match: X in place of the underscore,
    // and 1000 in place of 100%. An unescaped query would find both players.
    service.SaveItems(other, {{"DisplayName", "LuckyXLou 1000"}});
    struct Case {
        std::string query;
        std::vector<std::string> found;
    };
    const Case cases[] = {
        {lou.substr(0, 6), {lou}}, {"lucky_lou", {lou}},  // '_' is not a wildcard
        {"100%", {lou}},                                  // nor is '%'
        {"LUCKY", {other, lou}},   {"nobody", {}},
    };
    service.ReadStorage([&](Database& db) {
        for (const Case& c : cases) {
            std::vector<std::string> found;
            for (const auto& player : ConsoleReports(db).SearchPlayers(c.query, 10))
                found.push_back(player["playerId"]);
            // Both sides are sorted, since this test is about which players are found and not
            // about their order.
            std::sort(found.begin(), found.end());
            std::vector<std::string> expected = c.found;
            std::sort(expected.begin(), expected.end());
            EXPECT_EQ(found, expected) << c.query;
        }
    });
}

TEST_P(ConsoleReportsTest, AnAuditedActionConfirmedTwiceIsRecordedAndDoneOnce) {
    GameService& service = fixture.Service();
    const std::string player = service.SignInAnonymous().playerId;
    // Runs with the grant's own database handle and uses the same action id on both calls, which
    // is what makes the second one a repeat.
    const auto audited = [&](Database& db) {
        AdminAudit::Record(db, "action-1", fixture.Now(), "support-grant", player, "10 coins", "127.0.0.1");
    };
    EXPECT_EQ(service.GrantSupport(player, 10, audited), 10u);
    EXPECT_THROW(service.GrantSupport(player, 10, audited), ServiceError);
    // The repeated call must leave the pending grant at 10, not 20, and the audit list at one
    // entry.
    EXPECT_EQ(service.LoadItems(player, {"SupportCoinGrant"})["SupportCoinGrant"], 10);
    service.ReadStorage([&](Database& db) { EXPECT_EQ(AdminAudit::List(db, player, 10).size(), 1u); });
}

// Runs each test above once per storage, with the storage's name in the test's name.
INSTANTIATE_TEST_SUITE_P(Storage, ConsoleReportsTest, ::testing::Values(Storage::Sqlite, Storage::Postgres),
                         StorageName);

}  // namespace
}  // namespace orv::server
