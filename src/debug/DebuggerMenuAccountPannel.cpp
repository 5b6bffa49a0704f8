/*
 * Fills the account panel with a column of buttons that change the player record held by
 * DataManager, beside a text view of that record. A button runs its action and then rebuilds the
 * text, so the change shows at once; an action method called directly leaves the text as it was.
 * Record changes go out through Save, except the last-session action, which writes the file
 * itself. The log upload is a task in the panel's own scope and reports its outcome to the log
 * alone.
 */
#include "debug/DebuggerMenuAccountPannel.h"

#include <functional>
#include <iterator>
#include <utility>

#include "debug/DebugWidgets.h"
#include "lobby/RateMePopUp.h"
#include "online/BackendHandler.h"
#include "platform/cloud/CloudService.h"
#include "platform/log/Log.h"
#include "platform/time/Clock.h"
#include "playerdata/DataManager.h"
#include "playerdata/GameInfoFileHandler.h"
#include "playerdata/GameManager.h"
#include "telemetry/AWSUploader.h"
#include "telemetry/NotificationManager.h"

namespace orv {

using platform::Log;

namespace {
constexpr float kColumn = 300;

GameInfo& Data() { return DataManager::Instance().Data; }

// Runs in two steps: the backend is asked for a signed upload, then the uploader consumes it. The
// uploader is held by reference across suspensions, so it must outlive the task; the panel
// declares `tasks_` after `uploader_`, which destroys the tasks first.
platform::Task<void> UploadLogs(AWSUploader& uploader) {
    if (!BackendHandler::HasInstance()) {
        Log::Warning("[DebuggerMenuAccountPannel] No backend; the logs were not uploaded");
        co_return;
    }
    BackendHandler& backend = BackendHandler::Instance();
    std::optional<PresignedUpload> signedUpload;
    // The callback writes into a local of this coroutine, which stays alive while the call is
    // awaited. An empty answer and a callback that never ran both leave it empty, so one check
    // below covers both.
    co_await backend.GetAWSData(backend.Cloud().PlayerId(), "zip",
                                [&](std::optional<PresignedUpload> answer) { signedUpload = std::move(answer); });
    if (!signedUpload) {
        Log::Error("[DebuggerMenuAccountPannel] No signed upload; the logs were not uploaded");
        co_return;
    }
    auto upload = uploader.UploadLogs(std::move(*signedUpload));
    Log::Line(co_await std::move(upload) ? "[DebuggerMenuAccountPannel] Logs uploaded"
                                         : "[DebuggerMenuAccountPannel] The log upload failed");
}
}  // namespace

// The buttons capture `this`, so the panel must stay at its address for as long as they can be
// clicked. The device identifier is set before the first Setup, which comes with OnEnable and not
// from here.
DebuggerMenuAccountPannel::DebuggerMenuAccountPannel(platform::ui::Node& panel, std::string deviceId,
                                                     std::function<void()> closeMenu)
    : dataView(panel, kColumn + 20, 0, 0, 0), closeMenu_(std::move(closeMenu)), uploader_(std::make_unique<AWSUploader>()) {
    dataView.deviceId = std::move(deviceId);
    const std::pair<const char*, std::function<void()>> actions[] = {
        {"RATING PROMPT", [this] { ShowRateMePopUp(); }},
        {"RESET ACCOUNT", [this] { ResetAccount(); }},
        {"RESET BONUS TIMER", [this] { ResetBonusTimer(); }},
        {"TEST NOTIFICATION", [this] { ScheduleTestLocalNotification(); }},
        {"TEST LOG UPLOAD", [this] { TestAWSLogUpload(); }},
        {"LAST SESSION -7 DAYS", [this] { SetLastSession7daysBefore(); }},
        {"WEEKLY +1 DAY", [this] { PlusWeekly1Day(); }},
        {"MONTHLY +1 DAY", [this] { PlusMontly1Day(); }},
        {"MONTHLY +5 DAYS", [this] { PlusMontly5Days(); }},
        {"WEEKLY CLAIMABLE", [this] { MakeWeeklyClaimable(); }},
    };
    // Paired with `actions` by index: a new action needs its name at the same position, because
    // the loop counts `actions` and would read past a shorter list.
    static constexpr const char* kNames[] = {"DebugRateMe",          "DebugResetAccount",       "DebugResetBonusTimer",
                                             "DebugTestNotification", "DebugTestLogUpload",     "DebugLastSessionWeekAgo",
                                             "DebugWeeklyPlus1",     "DebugMonthlyPlus1",       "DebugMonthlyPlus5",
                                             "DebugWeeklyClaimable"};
    float y = 0;
    for (size_t i = 0; i < std::size(actions); ++i) {
        // The action is copied into the closure, as the array ends with the constructor.
        DebugWidgets::AddButton(panel, kNames[i], actions[i].first, {0, y}, {kColumn, 44}, [this, run = actions[i].second] {
            run();
            dataView.Setup();
        });
        // A height of 44 plus a gap of 8; the tenth button starts at 9 * 52 = 468.
        y += 52;
    }
}

// Defined here because deleting the uploader needs its complete type, which the header only
// forward-declares.
DebuggerMenuAccountPannel::~DebuggerMenuAccountPannel() = default;

void DebuggerMenuAccountPannel::OnEnable() { dataView.Setup(); }

void DebuggerMenuAccountPannel::Save() { DataManager::Instance().SaveGameInfo(true, true); }

bool DebuggerMenuAccountPannel::ShowRateMePopUp() {
    RateMePopUp* prompt = RateMePopUp::instance;
    if (!prompt) {
        Log::Warning("[DebuggerMenuAccountPannel] No rating prompt in this scene");
        return false;
    }
    // Works as a toggle; only the opening branch closes the menu.
    if (prompt->isShowing) {
        prompt->OnClose();
    } else {
        prompt->PlayOpen();
        closeMenu_();
    }
    return true;
}

// Writes the fields directly, without the coin ledger or a coins-changed event.
void DebuggerMenuAccountPannel::ResetAccount() {
    UserData& user = Data().backend.userData;
    user.TotalCoins = 0;
    GameStats& stats = user.gameStats;
    stats.DrawCount = 0;
    stats.VideoViews = 0;
    stats.IapPurchases = 0;
    stats.SessionsTotal = 0;
    stats.SessionsSinceLastUpdate = 0;
    stats.IapTotalPurchaseAmount = 0;
    stats.IapHighestPurchasePoint = 0;
    Save();
}

void DebuggerMenuAccountPannel::ResetBonusTimer() {
    Data().backend.adPresentation.LastRewardTime = 0;
    Save();
}

bool DebuggerMenuAccountPannel::ScheduleTestLocalNotification() {
    auto* notifications =
        GameManager::instance ? dynamic_cast<NotificationManager*>(GameManager::instance->notificationManager) : nullptr;
    // One check covers a missing game manager, a missing notification manager and one of another
    // type.
    if (!notifications) {
        Log::Warning("[DebuggerMenuAccountPannel] No notification manager; no test notification");
        return false;
    }
    notifications->SetupAndroidNotification(30, 44, "Test Notif", "Orvanta");
    return true;
}

void DebuggerMenuAccountPannel::TestAWSLogUpload() { tasks_.Start(UploadLogs(*uploader_), "DebuggerMenu.TestAWSLogUpload"); }

void DebuggerMenuAccountPannel::SetLastSession7daysBefore() {
    const int64_t now = platform::Clock::NowUnixSeconds();
    // 604800 is 7 * 86400 seconds. The claim time lies another 25200 seconds (7 hours) back, so it
    // always precedes the session time; one clock reading serves both.
    Data().backend.appData.LastSessionTime = now - 604800;
    Data().backend.adPresentation.LapsedPlayerCoinClaimTime = now - 630000;
    GameInfoFileHandler::WriteToFile(Data());
}

void DebuggerMenuAccountPannel::PlusWeekly1Day() {
    int32_t& claims = Data().backend.userData.calendarRewardData.CurrentWeeklyClaims;
    // Keeps the count within 0 to 6: 5 becomes 6, and 6 wraps to 0.
    claims = (claims + 1) % 7;
    Save();
}

// Unlike the weekly count, this one has no wrap: 5 days and then 1 day on a count of 0 give 6.
void DebuggerMenuAccountPannel::AddMonthlyClaims(int days) {
    Data().backend.userData.calendarRewardData.CurrentMonthlyClaims += days;
    Save();
}

void DebuggerMenuAccountPannel::PlusMontly1Day() { AddMonthlyClaims(1); }
void DebuggerMenuAccountPannel::PlusMontly5Days() { AddMonthlyClaims(5); }

void DebuggerMenuAccountPannel::MakeWeeklyClaimable() {
    // The subtraction is done in 64 bits before narrowing: 1766000000 gives 1765913600, which fits
    // into 32 bits.
    Data().backend.userData.calendarRewardData.LastWeeklyClaimDate =
        static_cast<int32_t>(platform::Clock::NowUnixSeconds() - 86400);
    Save();
}

}  // namespace orv
