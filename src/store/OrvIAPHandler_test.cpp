#include "store/OrvIAPHandler.h"

#include <algorithm>
#include <fstream>

#include "gameui/PopUpManager.h"
#include "platform/files/Assets.h"
#include "platform/sdk/EventSink.h"
#include "platform/sdk/SandboxStore.h"
#include "platform/ui/Text.h"
#include "store/SingleIAPHandler.h"
#include "telemetry/AnalyticsEventLogger.h"
#include "telemetry/CoinCreditReport.h"
#include "testing/playerdata/FakeCollaborators.h"

namespace orv {
namespace {

using platform::SandboxStore;

// A player record, a sandbox store over a small catalogue and exchange table, and a handler.
class IAPTest : public testing::PlayerDataTest {
protected:
    void SetUp() override {
        PlayerDataTest::SetUp();
        Write("catalogue.json", R"({"products": [
            {"id": "orv_pack_6000coins", "price": 4.99, "currency": "XTS", "priceText": "4,99 X"},
            {"id": "orv_pack_1000coins", "price": 0.99, "currency": "USD", "priceText": "$0.99"}]})");
        Write("ExchangeRates.xml",
              "<r><item><targetCurrency>XTS</targetCurrency><exchangeRate>1.1</exchangeRate></item></r>");
        platform::Assets::SetDirectory(dir.Path());
        Start();
    }
    void TearDown() override {
        AnalyticsEventLogger::SetSinks(nullptr, nullptr);
        CoinCreditReport::SetSink(nullptr);
        handler.reset();
        store.reset();
        platform::Assets::SetDirectory({});
        PlayerDataTest::TearDown();
    }

    void Write(const std::string& name, const std::string& text) { std::ofstream(dir.Path() / name) << text; }
    // A new app run: a fresh store over the same ledger.
    void Start() {
        handler.reset();
        store = std::make_unique<SandboxStore>(dir.Path() / "catalogue.json", dir.Path() / "ledger.json");
        handler = std::make_unique<OrvIAPHandler>(*store);
        // The counter is attached only after construction, so hides for transactions delivered
        // while the handler is being built go to IAPDarkOverlay and are not counted in
        // overlayHides.
        handler->hideOverlay = [this] { ++overlayHides; };
    }
    void Buy(const std::string& id, SandboxStore::Outcome outcome) {
        store->SetForcedOutcome(outcome);
        handler->PurchaseProductWithId(id);
        runtime.Advance(0.1);
    }
    GameStats& Stats() { return Data().backend.userData.gameStats; }
    uint64_t Coins() { return Data().backend.userData.TotalCoins; }

    platform::Runtime runtime;
    std::unique_ptr<SandboxStore> store;
    std::unique_ptr<OrvIAPHandler> handler;
    int overlayHides = 0;
};

// Found by fuzzing: a transaction the store still delivers stays in the processed log however
// many others are credited meanwhile, so it is never credited twice.
TEST_F(IAPTest, ATransactionTheStoreStillDeliversStaysInTheProcessedLog) {
    std::string processed = "sandbox-1\n";
    for (size_t i = 1; i < OrvIAPHandler::kProcessedKept; ++i) processed += "older-" + std::to_string(i) + "\n";
    Write("ProcessedTransactions.txt", processed);
    const std::string ledger = R"({"next": 3, "transactions": [
        {"id": "sandbox-1", "product": "orv_pack_1000coins", "pending": false},
        {"id": "sandbox-2", "product": "orv_pack_1000coins", "pending": false}]})";
    const uint64_t before = Coins();
    // sandbox-1 was credited in an earlier run, sandbox-2 is new; the game then quits before
    // the store hears of either, so the next start delivers both again.
    for (int start = 0; start < 2; ++start) {
        Write("ledger.json", ledger);
        Start();
        EXPECT_EQ(Coins(), before + 1000) << "start " << start;
    }
}

TEST(OrvIAPHandlerCoins, AmountComesFromTheLastPieceOfTheId) {
    EXPECT_EQ(OrvIAPHandler::CoinAmountOfProduct("orv_pack_1000coins"), 1000);
    EXPECT_EQ(OrvIAPHandler::CoinAmountOfProduct("orv_25_offer_5000coins"), 5000);
    EXPECT_EQ(OrvIAPHandler::CoinAmountOfProduct("5000"), 5000);
    EXPECT_EQ(OrvIAPHandler::CoinAmountOfProduct("orv_pack_coins"), 0);
}

struct RecordingSink : platform::EventSink {
    void Send(const std::string& name, platform::Json params) override { events.emplace_back(name, std::move(params)); }
    std::vector<std::pair<std::string, platform::Json>> events;
};

TEST_F(IAPTest, PurchaseCreditsOnceCountsUsdSpendAndMakesAPayer) {
    RecordingSink analytics;
    AnalyticsEventLogger::SetSinks(&analytics, nullptr);
    auto& config = Data().remoteConfigData;
    config.HourlyBonusInterval = 7200;
    config.HourlyBonusIntervalPayer = 3600;
    Data().backend.adPresentation.LastRewardTime = platform::Clock::CurrentUnixTime() - 60;
    // Taken while the player is not yet a payer: the last reward was 60 seconds ago, so the claim
    // lies 7200 - 60 = 7140 seconds ahead. With the payer interval that becomes 3600 - 60 = 3540,
    // the 3600 seconds earlier checked below.
    const int32_t bonusAt = DataManager::HourlyBonusClaimTime();
    ASSERT_TRUE(handler->IsInitialized());
    EXPECT_EQ(handler->GetProductPriceWithId("orv_pack_6000coins"), "4,99 X");
    EXPECT_FALSE(handler->GetProductPriceWithId("nope"));
    const uint64_t before = Coins();
    std::vector<std::string> purchased;
    auto sub = EventManager::OnIAPPurchase.Subscribe([&](const std::string& id) { purchased.push_back(id); });

    Buy("orv_pack_6000coins", SandboxStore::Outcome::Purchased);
    EXPECT_EQ(Coins(), before + 6000);
    EXPECT_EQ(Stats().IapPurchases, 1);
    // 4.99 XTS at a rate of 1.1 is 5.489 dollars; the coins come from the id, not from the price.
    EXPECT_FLOAT_EQ(Stats().IapTotalPurchaseAmount, 5.489f);
    EXPECT_FLOAT_EQ(Stats().IapHighestPurchasePoint, 5.489f);
    EXPECT_TRUE(DataManager::isPayingUser());
    EXPECT_EQ(purchased, std::vector<std::string>{"orv_pack_6000coins"});
    EXPECT_EQ(overlayHides, 1);
    ASSERT_EQ(alerts.Alerts().size(), 1u);
    EXPECT_EQ(alerts.Alerts()[0].request.title, "Coins Granted");
    EXPECT_EQ(store->UnfinishedCount(), 0u);

    Buy("orv_pack_1000coins", SandboxStore::Outcome::Purchased);
    EXPECT_EQ(Coins(), before + 7000);
    EXPECT_FLOAT_EQ(Stats().IapTotalPurchaseAmount, 5.489f + 0.99f);
    EXPECT_FLOAT_EQ(Stats().IapHighestPurchasePoint, 5.489f);

    Start();  // a completed transaction is not delivered again
    runtime.Advance(0.1);
    EXPECT_EQ(Coins(), before + 7000);

    // The payer's shorter bonus interval at once; the first conversion counted once, in dollars.
    EXPECT_EQ(DataManager::HourlyBonusClaimTime(), bonusAt - 3600);
    size_t conversions = 0;
    for (const auto& [name, params] : analytics.events) {
        // Two purchases were credited, but only the one that raised IapPurchases to 1 sends this
        // event, so the second pack and the restart add nothing.
        if (name != "iapFirstConversion") continue;
        ++conversions;
        EXPECT_EQ(params["productID"], "orv_pack_6000coins");
        EXPECT_NEAR(params["revenueUSD"].get<double>(), 5.489, 1e-4);
    }
    EXPECT_EQ(conversions, 1u);
}

TEST_F(IAPTest, EveryPurchaseReportsItsCoinsAndPriceAndTheAnalyticsEventsStayAsTheyWere) {
    RecordingSink analytics, credits;
    AnalyticsEventLogger::SetSinks(&analytics, nullptr);
    CoinCreditReport::SetSink(&credits);
    Buy("orv_pack_6000coins", SandboxStore::Outcome::Purchased);
    Buy("orv_pack_1000coins", SandboxStore::Outcome::Purchased);
    Start();  // nothing is delivered again, so nothing is reported again
    runtime.Advance(0.1);

    std::vector<std::string> names;
    for (const auto& [name, params] : analytics.events) names.push_back(name);
    EXPECT_EQ(names, (std::vector<std::string>{"add_to_cart", "iapFirstConversion", "add_to_cart"}));
    ASSERT_EQ(credits.events.size(), 2u);
    const struct {
        const char* product;
        uint64_t coins;
        double price;
        const char* currency;
        double usd;
    } expected[] = {{"orv_pack_6000coins", 6000, 4.99, "XTS", 5.489}, {"orv_pack_1000coins", 1000, 0.99, "USD", 0.99}};
    for (size_t i = 0; i < 2; ++i) {
        const auto& [name, params] = credits.events[i];
        EXPECT_EQ(name, "coins_credited");
        EXPECT_EQ(params["source"], "purchase");
        EXPECT_EQ(params["coins"], expected[i].coins);
        EXPECT_EQ(params["productID"], expected[i].product);
        EXPECT_DOUBLE_EQ(params["price"].get<double>(), expected[i].price);
        EXPECT_EQ(params["currency"], expected[i].currency);
        EXPECT_NEAR(params["revenueUSD"].get<double>(), expected[i].usd, 1e-9);
    }
}

TEST_F(IAPTest, FailuresCreditNothingAndOnlyNonCancelsAlert) {
    const uint64_t before = Coins();
    // The alerts column is a running total, as nothing clears the alerts between cases: cancelling
    // leaves it at 0, then the declined payment and the network failure add one each. The overlay,
    // by contrast, is hidden in all three.
    const struct {
        SandboxStore::Outcome outcome;
        size_t alerts;
    } cases[] = {{SandboxStore::Outcome::Cancelled, 0},
                 {SandboxStore::Outcome::Declined, 1},
                 {SandboxStore::Outcome::NetworkFailure, 2}};
    for (const auto& c : cases) {
        Buy("orv_pack_1000coins", c.outcome);
        EXPECT_EQ(alerts.Alerts().size(), c.alerts);
    }
    for (const auto& shown : alerts.Alerts()) EXPECT_EQ(shown.request.title, "Purchase Unsuccessful");
    EXPECT_EQ(overlayHides, 3);
    EXPECT_EQ(Coins(), before);
    EXPECT_EQ(Stats().IapPurchases, 0);
    EXPECT_FALSE(DataManager::isPayingUser());
}

TEST_F(IAPTest, PurchaseInterruptedByAQuitIsCreditedOnceAtTheNextStart) {
    const uint64_t before = Coins();
    store->SetForcedOutcome(SandboxStore::Outcome::Purchased);
    handler->PurchaseProductWithId("orv_pack_1000coins");
    Start();  // quit before the store delivered the paid transaction
    // Checked without advancing the runtime, so the credit must have happened inside Start, while
    // the handler's constructor initialised the store. The second Start must add nothing, as the
    // id is remembered by then.
    EXPECT_EQ(Coins(), before + 1000);
    Start();
    runtime.Advance(0.1);
    EXPECT_EQ(Coins(), before + 1000);
    EXPECT_EQ(Stats().IapPurchases, 1);
}

// A purchase cut off by a kill is delivered at the next start, before sign-in has brought the
// player's record in: it waits for the record, then lands on it once.
TEST_F(IAPTest, PurchaseDeliveredAtStartWaitsForThePlayersRecordAndIsCreditedOnce) {
    store->SetForcedOutcome(SandboxStore::Outcome::Purchased);
    handler->PurchaseProductWithId("orv_pack_1000coins");
    Data() = GameInfo{};  // the next run: an empty record until the login data is loaded
    backend.downloaded = false;
    Start();
    EXPECT_FALSE(handler->IsInitialized());
    EXPECT_EQ(Coins(), 0u);

    Data().backend.userData.TotalCoins = 5000;  // the player's record, loaded
    backend.downloaded = true;
    EventManager::LoginDataLoaded();
    EXPECT_TRUE(handler->IsInitialized());
    EXPECT_EQ(Coins(), 6000u);
    EXPECT_EQ(Stats().IapPurchases, 1);
    EXPECT_EQ(store->UnfinishedCount(), 0u);
    EventManager::LoginDataLoaded();
    Start();
    EXPECT_EQ(Coins(), 6000u);
}

// The game quit after crediting a purchase but before the store recorded it as finished: the
// store delivers it again, and the remembered transaction id keeps it from a second credit.
// A lost ledger does not make the store repeat an id, so a later purchase still credits.
TEST_F(IAPTest, RedeliveredTransactionIsCreditedOnceAndALostLedgerRepeatsNoId) {
    const uint64_t before = Coins();
    Buy("orv_pack_1000coins", SandboxStore::Outcome::Purchased);
    ASSERT_EQ(Coins(), before + 1000);
    const auto processed = platform::ReadFileText(dir.Path() / "ProcessedTransactions.txt");
    ASSERT_TRUE(processed);
    // The log holds one id a line and only one purchase was made, so the first line is its
    // transaction. Writing that id back into the ledger as an unfinished entry recreates the state
    // such a quit leaves.
    const std::string id = processed->substr(0, processed->find('\n'));
    Write("ledger.json", R"({"next": 2, "transactions": [{"id": ")" + id + R"(", "product": "orv_pack_1000coins", "pending": false}]})");

    Start();
    EXPECT_EQ(Coins(), before + 1000);
    EXPECT_EQ(Stats().IapPurchases, 1);
    EXPECT_EQ(store->UnfinishedCount(), 0u);  // acknowledged

    // Only the ledger goes; the processed log stays. Had the store handed out the first id again,
    // WasProcessed would have matched it and the coins would have stayed at before + 1000.
    std::filesystem::remove(dir.Path() / "ledger.json");
    Start();
    Buy("orv_pack_1000coins", SandboxStore::Outcome::Purchased);
    EXPECT_EQ(Coins(), before + 2000);
    EXPECT_EQ(Stats().IapPurchases, 2);
}

// The list keeps the newest 200 ids in order: a credit drops only the oldest, and a
// redelivery of any id still kept is acknowledged without a credit. A list that cannot be
// written does not stop the credit, and the store still finishes the transaction once.
TEST_F(IAPTest, ProcessedListKeepsTheNewest200AndAnUnwritableListStillCreditsOnce) {
    const auto processed = dir.Path() / "ProcessedTransactions.txt";
    std::string old;
    for (int i = 0; i < 200; ++i) old += "old-" + std::to_string(i) + "\n";
    Write("ProcessedTransactions.txt", old);
    Start();
    const uint64_t before = Coins();
    Buy("orv_pack_1000coins", SandboxStore::Outcome::Purchased);
    ASSERT_EQ(Coins(), before + 1000);
    const std::string kept = platform::ReadFileText(processed).value_or("");
    const std::string newest = kept.substr(kept.rfind('\n', kept.size() - 2) + 1);
    EXPECT_EQ(kept, old.substr(old.find('\n') + 1) + newest);
    EXPECT_EQ(std::count(kept.begin(), kept.end(), '\n'), 200);

    Write("ledger.json", R"({"next": 9, "transactions": [{"id": "old-1", "product": "orv_pack_1000coins", "pending": false}]})");
    Start();
    EXPECT_EQ(Coins(), before + 1000);
    EXPECT_EQ(store->UnfinishedCount(), 0u);

    std::filesystem::remove(processed);
    std::filesystem::create_directory(processed);  // cannot be replaced by a file
    Start();
    Buy("orv_pack_1000coins", SandboxStore::Outcome::Purchased);
    EXPECT_EQ(Coins(), before + 2000);
    EXPECT_TRUE(log.Contains("[OrvIAPHandler] cannot record transaction"));
    EXPECT_EQ(store->UnfinishedCount(), 0u);
    Start();
    EXPECT_EQ(Coins(), before + 2000);
}

// Killed after the credit was saved and before the id reached the list or the store: the
// save itself names the credited transaction, so the redelivery is only acknowledged.
TEST_F(IAPTest, KillBetweenTheCreditAndItsRecordDoesNotCreditTwice) {
    const uint64_t before = Coins();
    Buy("orv_pack_1000coins", SandboxStore::Outcome::Purchased);
    const std::string id = Data().backend.appData.LastCreditedTransaction.value_or("");
    ASSERT_FALSE(id.empty());
    std::filesystem::remove(dir.Path() / "ProcessedTransactions.txt");
    Write("ledger.json", R"({"next": 2, "transactions": [{"id": ")" + id + R"(", "product": "orv_pack_1000coins", "pending": false}]})");
    Start();
    EXPECT_EQ(Coins(), before + 1000);
    EXPECT_EQ(Stats().IapPurchases, 1);
    EXPECT_EQ(store->UnfinishedCount(), 0u);
    EXPECT_NE(platform::ReadFileText(dir.Path() / "ProcessedTransactions.txt").value_or("").find(id), std::string::npos);
}

TEST_F(IAPTest, PendingPurchaseIsCreditedWhenItCompletes) {
    const uint64_t before = Coins();
    Buy("orv_pack_1000coins", SandboxStore::Outcome::Pending);
    EXPECT_EQ(Coins(), before);
    Start();  // still pending after a restart
    EXPECT_EQ(Coins(), before);
    // Credits within the call, as no Advance follows. The second call finds nothing pending and
    // must not credit again.
    store->CompletePendingPurchases();
    EXPECT_EQ(Coins(), before + 1000);
    store->CompletePendingPurchases();
    EXPECT_EQ(Coins(), before + 1000);
}

TEST_F(IAPTest, SheetAnswersDecideTheOutcome) {
    std::vector<std::function<void(bool)>> answers;
    store->SetSheetPresenter([&](const platform::StoreProduct& p, std::function<void(bool)> answer) {
        EXPECT_EQ(p.id, "orv_pack_1000coins");
        answers.push_back(std::move(answer));
    });
    const uint64_t before = Coins();
    // Each Buy only opens a sheet, and both stay open together, so each answer has to reach its
    // own purchase. The refusal shows no alert, which leaves Coins Granted as the only one.
    Buy("orv_pack_1000coins", SandboxStore::Outcome::Ask);
    Buy("orv_pack_1000coins", SandboxStore::Outcome::Ask);
    ASSERT_EQ(answers.size(), 2u);
    answers[0](false);
    answers[1](true);
    runtime.Advance(0.1);
    EXPECT_EQ(Coins(), before + 1000);
    EXPECT_TRUE(alerts.Alerts().size() == 1u && alerts.Alerts()[0].request.title == "Coins Granted");
}

// A tap that cannot start a purchase takes the waiting overlay down again, which would
// otherwise cover the screen for the rest of the run.
TEST_F(IAPTest, UnknownProductOrUnreadableCatalogueBuysNothingAndFreesTheScreen) {
    handler->PurchaseProductWithId("orv_pack_999coins");
    EXPECT_EQ(overlayHides, 1);
    Write("catalogue.json", "{not json");
    Start();
    EXPECT_FALSE(handler->IsInitialized());
    EXPECT_TRUE(log.Contains("[OrvIAPHandler] OnInitializeFailed: catalogue is not a product list"));
    Write("catalogue.json", R"({"products":[{"id":"orv_pack_1000coins","price":-1,"currency":"USD","priceText":"-1"}]})");
    Start();
    EXPECT_FALSE(handler->IsInitialized());
    EXPECT_TRUE(log.Contains("has a price below 0"));
    handler->PurchaseProductWithId("orv_pack_1000coins");
    runtime.Advance(0.1);
    EXPECT_EQ(overlayHides, 2);
    EXPECT_TRUE(alerts.Alerts().empty());
}

TEST_F(IAPTest, StoreCardShowsItsPackAndBuysOnlyOnline) {
    SingleIAPHandler card("Pack", "orv_pack_6000coins");
    EXPECT_EQ(card.priceLabel->GetText(), "4,99 X");
    EXPECT_EQ(card.coinAmountLabel->GetText(), "<sprite=0> 6,000");
    int overlayShows = 0;
    bool online = false;
    card.showOverlay = [&] { ++overlayShows; };
    // Shares its counter with the handler's hide; the offline click below must bring it to exactly
    // one.
    card.hideOverlay = [&] { ++overlayHides; };
    card.checkConnection = [&] { return online; };
    store->SetForcedOutcome(SandboxStore::Outcome::Purchased);
    const uint64_t before = Coins();

    card.OnClick();
    runtime.Advance(0.1);
    EXPECT_EQ(overlayShows, 1);
    EXPECT_EQ(overlayHides, 1);
    EXPECT_FALSE(PopUpManager::shouldIgnoreISShowRequest);
    EXPECT_EQ(Coins(), before);

    online = true;
    card.OnClick();
    EXPECT_TRUE(PopUpManager::shouldIgnoreISShowRequest);
    runtime.Advance(0.1);
    EXPECT_EQ(Coins(), before + 6000);
    EXPECT_EQ(card.coinsGranted, 6000u);
    // The flag is shared by the whole process and would carry over into later tests.
    PopUpManager::shouldIgnoreISShowRequest = false;
}

}  // namespace
}  // namespace orv
