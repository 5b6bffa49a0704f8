/*
 * Changes the coin balance and carries the application through start, pause, resume and quit. Coin
 * changes act on the record held by DataManager and end in a save that asks for a cloud write.
 * Screens, sound, ads and the backend are reached through pointers in Collaborators, and a missing
 * one is passed over. A pause sets a flag; the next return runs ResumeFromBackground, which
 * reaches FinishResume either at once or after a cloud reload.
 */
#include "playerdata/GameManager.h"

#include <limits>
#include <stdexcept>
#include <utility>

#include "platform/log/Log.h"
#include "platform/native/NativeAlert.h"
#include "playerdata/Collaborators.h"
#include "playerdata/DataManager.h"
#include "playerdata/EventManager.h"

namespace orv {

using platform::Log;

namespace {
constexpr int kTargetFrameRate = 60;
}

GameManager::GameManager() { instance = this; }

GameManager::~GameManager() {
    // A manager constructed later has already taken over the pointer, and destroying this one must
    // not clear it.
    if (instance == this) instance = nullptr;
}

void GameManager::AddCoins(uint64_t amount, const std::string& reason, bool forced) {
    DataManager& data = DataManager::Instance();
    UserData& user = data.Data.backend.userData;
    Log::Line("[GameManager] AddCoins " + std::to_string(amount) + " TotalCoinsBefore :" +
              std::to_string(user.TotalCoins) + " reason: " + reason);
    // Saturates instead of wrapping round to a tiny balance.
    const uint64_t room = std::numeric_limits<uint64_t>::max() - user.TotalCoins;
    // With a balance 10 below the maximum, room is 10, so adding 100 credits 10.
    user.TotalCoins += amount < room ? amount : room;
    if (coinsAdded) coinsAdded(amount, reason);
    data.SaveGameInfo(true, forced);
}

void GameManager::SubstractCoins(uint64_t amount, const std::string& reason, bool forced) {
    DataManager& data = DataManager::Instance();
    UserData& user = data.Data.backend.userData;
    // Checked before anything is logged or saved. The balance is unsigned, so 300 - 301 would
    // otherwise wrap to a huge number.
    if (user.TotalCoins < amount) {
        throw std::out_of_range("SubstractCoins - TotalCoins lower than amouunt we are trying to substract");
    }
    Log::Line("[GameManager] SubstractCoins " + std::to_string(amount) + " TotalCoinsBefore :" +
              std::to_string(user.TotalCoins) + " reason: " + reason);
    user.TotalCoins -= amount;
    data.SaveGameInfo(true, forced);
}

void GameManager::ShowAlert(const std::string& alertTitle, const std::string& alertMessage, bool showCancel,
                            std::function<void()> OkAction, std::function<void()> cancelAction) {
    // Checked up front, since an empty action would otherwise fail only later, when its button is
    // pressed.
    if (!OkAction || !cancelAction) throw std::invalid_argument("ShowAlert needs both actions");
    platform::AlertRequest request{alertTitle, alertMessage, "Ok", showCancel ? "Cancel" : ""};
    // The callback owns both actions, so they stay valid if the press comes after this method has
    // returned.
    platform::NativeAlert::Shared().Show(
        request, [ok = std::move(OkAction), cancel = std::move(cancelAction)](platform::AlertButton pressed) {
            if (pressed == platform::AlertButton::Ok) {
                Log::Line("Yes button clicked");
                ok();
            } else {
                Log::Line("Cancel button clicked");
                cancel();
            }
        });
}

void GameManager::ShowGameScene(bool show, bool showStore) {
    const Collaborators& c = Collaborators::Shared();
    if (c.GamePlaySceneUIManager) c.GamePlaySceneUIManager->Display(show);
    // The main menu shows exactly when the table does not; the store entry follows its own flag.
    if (c.MainMenuSceneController) c.MainMenuSceneController->Display(showStore, !show);
}

void GameManager::ShowGameSceneI(bool show, bool showStore) { ShowGameScene(show, showStore); }

void GameManager::ShowGameStore() {
    if (ITableScreen* table = Collaborators::Shared().GamePlaySceneUIManager) table->ShowGameStore();
}

void GameManager::Start() {
    const Collaborators& c = Collaborators::Shared();
    if (c.Screen) {
        savedSafeArea = c.Screen->SafeArea();
        c.Screen->KeepScreenOn();
        c.Screen->SetTargetFrameRate(kTargetFrameRate);
    }
    if (c.SoundManager) c.SoundManager->Setup();
    DataManager::SelectMapTimesShownThisSession = 0;
}

void GameManager::OnApplicationPause(bool paused) {
    Log::Line(std::string("[GameManager] OnApplicationPause ") + (paused ? "True" : "False"));
    if (paused) {
        isReturningFromBackground = true;
        return;
    }
    // Without an earlier pause the flag is false and the call does nothing more.
    if (isReturningFromBackground) ResumeFromBackground();
}

void GameManager::ResumeFromBackground() {
    IBackendSync* backend = Collaborators::Shared().BackendHandler;
    // Leaves isInitialReturnFromBaqckground untouched, so the first return after the configuration
    // arrives still counts as the initial one.
    if (!backend || !backend->remoteConfigDownloaded()) {
        FinishResume();
        return;
    }
    if (notificationManager) notificationManager->SetupLocalNotifications();
    if (isInitialReturnFromBaqckground) {
        isInitialReturnFromBaqckground = false;
        FinishResume();
        return;
    }
    platform::Start(FinishResumeAfter(backend->GetUserData(true)), "GameManager resume");
}

// Takes the task by value so that the coroutine owns it while suspended. Being static, it needs no
// GameManager to be alive when the reload ends.
platform::Task<void> GameManager::FinishResumeAfter(platform::Task<void> reload) {
    try {
        co_await std::move(reload);
    } catch (const std::exception& error) {
        // A failed reload is logged and the resume still finishes; otherwise the event and the ad
        // request would be lost and the flag would stay set.
        Log::Exception(error);
    }
    FinishResume();
}

void GameManager::FinishResume() {
    EventManager::ResumingFromBackground();
    if (IInterstitialAds* ads = Collaborators::Shared().OrvAdsManager) ads->ShowInterstitial();
    // Cleared last, so the event's listeners and the ads manager still see a return in progress.
    isReturningFromBackground = false;
}

void GameManager::OnApplicationQuit() {
    Log::Line("[GameManager] OnApplicationQuit");
    DataManager::Instance().SaveGameInfo(true, true);
}

}  // namespace orv
