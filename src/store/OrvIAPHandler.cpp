/*
 * Turns paid store transactions into coins in the player's record and keeps any one from being
 * credited twice. Requests pass through Find to the purchase service, whose answers come back
 * through the listener methods: ProcessPurchase for a paid pack, OnPurchaseFailed for the rest. A
 * paid transaction is checked against two records, the id stored in the save beside the coins and
 * a list of recent ids in a text file. Both must be loaded before the service is initialised,
 * because it can deliver unfinished transactions at that moment.
 */
#include "store/OrvIAPHandler.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <sstream>
#include <system_error>

#include "gameui/PopUpManager.h"
#include "online/CurrencyConverter.h"
#include "platform/files/Assets.h"
#include "platform/files/AtomicFile.h"
#include "platform/files/DataDirectory.h"
#include "platform/log/Log.h"
#include "playerdata/Collaborators.h"
#include "playerdata/DataManager.h"
#include "playerdata/EventManager.h"
#include "playerdata/GameManager.h"
#include "store/IAPDarkOverlay.h"
#include "telemetry/AnalyticsEventLogger.h"
#include "telemetry/CoinCreditReport.h"

namespace orv {

namespace {
constexpr const char* kTag = "[OrvIAPHandler] ";

void ShowOkAlert(const std::string& title, const std::string& message) {
    GameManager::ShowAlert(title, message, false, [] {}, [] {});
}
}  // namespace

// Initialising the service comes last on either path: a transaction delivered during that call
// already needs Instance and the list of credited ids.
OrvIAPHandler::OrvIAPHandler(platform::PurchaseService& service, std::filesystem::path processedLog)
    : hideOverlay(IAPDarkOverlay::HideInstance), service_(service), processedLog_(std::move(processedLog)) {
    Instance = this;
    if (const auto text = platform::ReadFileText(processedLog_)) {
        std::istringstream lines(*text);
        // Nothing is trimmed here; a file with more than kProcessedKept lines is cut down by the
        // next RememberProcessed.
        for (std::string id; std::getline(lines, id);)
            if (!id.empty()) processed_.push_back(id);
    }
    const IBackendSync* backend = Collaborators::Shared().BackendHandler;
    // With no backend there is no login load to wait for, so the service starts at once.
    if (!backend || backend->remoteConfigDownloaded()) {
        service_.Initialize(this);
        return;
    }
    recordLoaded_ = EventManager::OnLoginDataLoaded.Subscribe(this, [this] {
        // Dropped on the first load, so that a later login load does not initialise the service
        // again.
        recordLoaded_.Reset();
        service_.Initialize(this);
    });
}

std::filesystem::path OrvIAPHandler::DefaultProcessedLogPath() {
    return platform::DataDirectory::Get() / "ProcessedTransactions.txt";
}

bool OrvIAPHandler::WasProcessed(const std::string& transactionId) const {
    return std::find(processed_.begin(), processed_.end(), transactionId) != processed_.end();
}

// Updates the list in memory, then rewrites the whole file from it. With 200 ids kept, a new one
// makes 201 and the front one goes; an id already listed just moves to the back and the count
// stays 200.
void OrvIAPHandler::RememberProcessed(const std::string& transactionId) {
    // The newest at the back: an id the store still delivers is never the one trimmed.
    std::erase(processed_, transactionId);
    processed_.push_back(transactionId);
    while (processed_.size() > kProcessedKept) processed_.pop_front();
    std::string text;
    for (const std::string& id : processed_) text += id + "\n";
    // A failed write is only logged, so the purchase being processed still completes. The id stays
    // in memory and keeps blocking a second credit for the rest of the run.
    try {
        platform::AtomicFile::Write(processedLog_, text);
    } catch (const std::system_error& error) {
        platform::Log::Error(std::string(kTag) + "cannot record transaction " + transactionId + ": " + error.what());
    }
}

OrvIAPHandler::~OrvIAPHandler() {
    // If a newer handler has already taken over Instance, destroying the older one must leave that
    // pointer alone.
    if (Instance == this) Instance = nullptr;
}

// For "orv_25_offer_5000coins" the piece after the last "_" is "5000coins", which gives 5000; the
// 25 is never looked at. An id without "_" is scanned whole.
int32_t OrvIAPHandler::CoinAmountOfProduct(const std::string& productId) {
    const auto cut = productId.rfind('_');
    std::string digits;
    for (char c : productId.substr(cut == std::string::npos ? 0 : cut + 1))
        if (std::isdigit(static_cast<unsigned char>(c))) digits += c;
    int32_t amount = 0;
    const auto [ptr, error] = std::from_chars(digits.data(), digits.data() + digits.size(), amount);
    // No digits, or a number too large for int32_t, makes from_chars report an error, and the
    // result is 0.
    return error == std::errc() && ptr == digits.data() + digits.size() ? amount : 0;
}

void OrvIAPHandler::OnInitialized() {
    initialized_ = true;
    platform::Log::Line(std::string(kTag) + "Store initialized");
}

void OrvIAPHandler::OnInitializeFailed(const std::string& reason) {
    initialized_ = false;
    platform::Log::Line(std::string(kTag) + "OnInitializeFailed: " + reason);
}

// Finds nothing until the service is initialised, so price and purchase requests are then answered
// as for an unknown product.
const platform::StoreProduct* OrvIAPHandler::Find(const std::string& id) const {
    if (!initialized_) return nullptr;
    for (const platform::StoreProduct& p : service_.Products())
        if (p.id == id) return &p;
    return nullptr;
}

void OrvIAPHandler::PurchaseProductWithId(const std::string& id) {
    if (Find(id)) {
        service_.Purchase(id);
        return;
    }
    // Nothing will answer this tap: the waiting overlay would hold the screen for good.
    platform::Log::Warning(std::string(kTag) + "PurchaseProductWithId: " + id +
                           (initialized_ ? " is not in the catalogue" : ": the store is not initialized"));
    HideOverlay();
}

std::optional<std::string> OrvIAPHandler::GetProductPriceWithId(const std::string& id) const {
    if (const auto* product = Find(id)) return product->priceText;
    return std::nullopt;
}

void OrvIAPHandler::RestorePurchases() {
    service_.RestoreTransactions([](bool success) {
        ShowOkAlert(success ? "Purchase restore successful" : "Purchase restore failed", "");
    });
}

void OrvIAPHandler::HideOverlay() {
    // Calling an empty std::function would throw, so a cleared hideOverlay is skipped.
    if (hideOverlay) hideOverlay();
}

// Returns true for a new credit and for a repeat alike, which lets the store finish the
// transaction in both cases.
bool OrvIAPHandler::ProcessPurchase(const platform::StoreProduct& product, const std::string& transactionId) {
    AppData& app = DataManager::Instance().Data.backend.appData;
    // Covers a quit after the save but before the list was written: the save already names this
    // id, so it is copied to the list and the check below treats it as a repeat.
    if (app.LastCreditedTransaction == transactionId && !WasProcessed(transactionId)) RememberProcessed(transactionId);
    if (WasProcessed(transactionId)) {
        platform::Log::Line(std::string(kTag) + "ProcessPurchase: transaction " + transactionId + " of " + product.id +
                            " was credited before");
        RememberProcessed(transactionId);
        HideOverlay();
        return true;
    }
    const int32_t coins = CoinAmountOfProduct(product.id);
    double price = product.price;
    // The statistics are kept in dollars: 4.99 at a rate of 1.1 counts as 5.489. If the exchange
    // throws, price keeps its original value and the credit goes on, since the coins depend on the
    // product id alone.
    if (product.currency != "USD") {
        try {
            price = CurrencyConverter::Exchange(price, product.currency);
        } catch (const std::exception& error) {
            platform::Log::Error(std::string(kTag) + "ProcessPurchase: " + error.what() + "; counting the unconverted price");
        }
    }
    GameStats& stats = DataManager::Instance().Data.backend.userData.gameStats;
    stats.IapPurchases += 1;
    stats.IapTotalPurchaseAmount += static_cast<float>(price);
    // Compared as float, the type stored, so that rounding cannot make an equal price look higher.
    if (static_cast<float>(price) > stats.IapHighestPurchasePoint) stats.IapHighestPurchasePoint = static_cast<float>(price);
    AnalyticsEventLogger::LogAddToCart();
    // Saved with the coins: the id and the credit land together or not at all.
    app.LastCreditedTransaction = transactionId;
    GameManager::AddCoins(static_cast<uint64_t>(coins), "Coins Granted", true);
    CoinCreditReport::Purchased(product, static_cast<uint64_t>(coins), price);
    DataManager::Instance().SaveGameInfo(true, true);
    // Must follow the save. Listed first, an id could outlive a quit that lost the coins, and the
    // redelivery would be acknowledged without paying them.
    RememberProcessed(transactionId);
    EventManager::IAPPurchased(product.id);
    HideOverlay();
    if (PopUpManager::instance) PopUpManager::instance->InstantlyCloseAllThePopUps();
    EventManager::CoinsGrantedAfterAdOrSupport(static_cast<uint64_t>(coins));
    ShowOkAlert("Coins Granted", "Thank you for purchase");
    // The count was raised above, so 1 means this very purchase was the player's first.
    if (stats.IapPurchases == 1) AnalyticsEventLogger::LogFirstTimeIAPPurchase(product.id, price);
    platform::Log::Line(std::string(kTag) + "ProcessPurchase: " + product.id + " transaction " + transactionId);
    return true;
}

void OrvIAPHandler::OnPurchaseFailed(const platform::StoreProduct& product, platform::PurchaseFailureReason reason,
                                     const std::string& message) {
    HideOverlay();
    // Cancelling is the player's own choice: it is logged, with no alert and no failure event.
    if (reason == platform::PurchaseFailureReason::UserCancelled) {
        platform::Log::Line(std::string(kTag) + "OnPurchaseFailed: cancelled " + product.id);
        return;
    }
    HandleNonCanceledPurchaseFailure(std::string(platform::ToString(reason)) + ": " + message, product.id, "OnPurchaseFailed");
}

// The detailed reason goes to analytics and the log, while the player sees a fixed text.
void OrvIAPHandler::HandleNonCanceledPurchaseFailure(const std::string& message, const std::string& productId,
                                                     const std::string& functionName) {
    AnalyticsEventLogger::LogPurchaseUnsuccessful(message);
    ShowOkAlert("Purchase Unsuccessful", "Unfortunately your purchase has been unsuccessful. Please try again.");
    platform::Log::Error(std::string(kTag) + functionName + ": " + message + " product: " + productId);
}

}  // namespace orv
