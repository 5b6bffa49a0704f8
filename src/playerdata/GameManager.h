#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "platform/runtime/Task.h"
#include "playerdata/IDisplaySettings.h"
#include "playerdata/INotificationScheduler.h"

namespace orv {

class DataManager;
struct BuildVersion;

// The coin ledger (every balance change on the device goes through AddCoins or
// SubstractCoins), the application's pause, resume and quit handling, the start-up
// display settings and native alerts. One instance per run. Main thread only.
class GameManager {
public:
    GameManager();
    ~GameManager();
    GameManager(const GameManager&) = delete;
    GameManager& operator=(const GameManager&) = delete;

    // Credits `amount`, logs `reason`, tells `coinsAdded` and saves with a cloud write
    // (`forced` as given).
    static void AddCoins(uint64_t amount, const std::string& reason, bool forced);
    // Debits `amount` the same way; throws std::out_of_range and changes nothing when
    // the balance is lower than `amount`.
    static void SubstractCoins(uint64_t amount, const std::string& reason, bool forced);

    // A native dialog with "Ok" and, when `showCancel`, "Cancel"; the pressed button's
    // action runs. Both actions are required (std::invalid_argument otherwise).
    static void ShowAlert(const std::string& alertTitle, const std::string& alertMessage, bool showCancel,
                          std::function<void()> OkAction, std::function<void()> cancelAction);

    // Shows or hides the table; the lobby displays itself when the table is hidden.
    static void ShowGameScene(bool show, bool showStore);
    void ShowGameSceneI(bool show, bool showStore);
    // Opens the store from the table.
    void ShowGameStore();

    // Applies the display settings, sets up sound and resets the lobby visit counter.
    void Start();
    // Engine callbacks: `paused` true when the app goes to the background.
    void OnApplicationPause(bool paused);
    void OnApplicationQuit();

    inline static GameManager* instance = nullptr;
    inline static bool isReturningFromBackground = false;
    inline static bool userLanded = false;
    inline static bool didTapRewardedVideo = false;
    inline static ScreenRect savedSafeArea{};
    // Told of every credit with its reason, after the balance changed; empty when nobody listens.
    inline static std::function<void(uint64_t amount, const std::string& reason)> coinsAdded;

    DataManager* dataManager = nullptr;
    INotificationScheduler* notificationManager = nullptr;
    const BuildVersion* buildVersionSO = nullptr;
    uint64_t SupportCointGrantAmount = 0;
    bool isInitialReturnFromBaqckground = true;

private:
    void ResumeFromBackground();
    static platform::Task<void> FinishResumeAfter(platform::Task<void> reload);
    static void FinishResume();
};

}  // namespace orv
