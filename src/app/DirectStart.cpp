/*
 * Takes the player from the save file to the first scenes, and afterwards carries the record to
 * and from the cloud. Run fills the shared DataManager from disk, lets SignInAndLoad update it,
 * then raises the login event and loads the scenes. GetUserData and SetUserData work on that same
 * shared record, each with its own time stamp to limit how often it talks to the cloud.
 */
#include "app/DirectStart.h"

#include "online/GameInfoTransformer.h"
#include "platform/log/Log.h"
#include "platform/time/Clock.h"
#include "playerdata/Collaborators.h"
#include "playerdata/DataManager.h"
#include "playerdata/EventManager.h"
#include "playerdata/GameInfoFileHandler.h"
#include "playerdata/GameManager.h"

namespace orv {

using platform::Log;

namespace {

constexpr const char* kModule = "OrvCCMBackend";
constexpr const char* kTableScene = "GamePlayScene";
constexpr const char* kLobbyScene = "MenuScene";

double Now() { return static_cast<double>(platform::Clock::NowUnixSeconds()); }

}  // namespace

DirectStart::DirectStart(platform::CloudService& cloud, platform::ui::SceneManager& scenes)
    : cloud_(cloud), scenes_(scenes) {
    Collaborators::Shared().BackendHandler = this;
}

DirectStart::~DirectStart() {
    // Clears the slot only if it still holds this object; a handler registered later stays.
    if (Collaborators::Shared().BackendHandler == this) Collaborators::Shared().BackendHandler = nullptr;
}

platform::Task<void> DirectStart::Run() {
    DataManager& data = DataManager::Instance();
    GameInfo local = GameInfoFileHandler::ReadFromFile();
    // Copied out before the record is moved from on the next line.
    data.lastSessionTimestamp = local.backend.appData.LastSessionTime;
    data.Data.backend = std::move(local.backend);
    data.Data.localSettings = std::move(local.localSettings);
    try {
        co_await SignInAndLoad();
    } catch (const std::exception& e) {
        Log::Error(std::string("[DirectStart] playing offline with the local record: ") + e.what());
    }
    ++data.Data.backend.userData.gameStats.SessionsTotal;
    // Zero means no install time yet. The check follows the cloud load, so a time brought in by
    // the load is kept.
    if (data.Data.backend.appData.InstallTime == 0) {
        data.Data.backend.appData.InstallTime = platform::Clock::CurrentUnixTime();
        data.SaveGameInfo(true, true);
    }
    remoteConfigDownloaded_ = true;
    EventManager::LoginDataLoaded();
    LoadScenes();
    ready_ = true;
}

platform::Task<void> DirectStart::SignInAndLoad() {
    co_await cloud_.Initialize();
    co_await cloud_.SignInAnonymously();
    Log::Line("[DirectStart] signed in as " + cloud_.PlayerId());
    platform::Json config = co_await cloud_.FetchRemoteConfig();
    // GetUserData catches its own errors, so the configuration is applied even if the record fails
    // to load. An exception from an earlier step goes up to Run instead.
    co_await GetUserData(true);
    DataManager::Instance().Data.remoteConfigData.Init(config);
}

platform::Task<void> DirectStart::GetUserData(bool forced) {
    // With the interval at 5 and a load at 100 s, a call at 103 s is dropped and one at 105 s goes
    // through.
    if (!forced && Now() - lastGetTime_ < communicationInterval) co_return;
    try {
        platform::CloudItems items = co_await cloud_.LoadPlayerItems();
        if (items.empty()) {
            Log::Line("GetUserData data came in empty - initializing user data");
            co_await cloud_.CallFunction(kModule, "InitUser");
            items = co_await cloud_.LoadPlayerItems();
        }
        DataManager::Instance().AssignBackendData(GameInfoTransformer::TransformFromFlatDictionary(items));
        if (GameManager::instance) {
            GameManager::instance->SupportCointGrantAmount = DataManager::Instance().Data.backend.userData.SupportCoinGrant;
        }
        // Stamped after success only, so a failed load does not hold back the next try.
        lastGetTime_ = Now();
    } catch (const std::exception& e) {
        Log::Error(std::string("[DirectStart] GetUserData failed: ") + e.what());
    }
}

void DirectStart::SetUserData(bool forced) {
    if (!cloud_.IsSignedIn()) return;
    if (!forced && Now() - lastSendTime_ < communicationInterval) {
        Log::Line("[DirectStart] SetUserData - SKIPPING");
        return;
    }
    // Stamped before the write starts, so calls during a slow write are held back as well.
    lastSendTime_ = Now();
    platform::Json items = platform::Json::object();
    for (auto& [key, value] : GameInfoTransformer::TransformUserDataToFlatDictionary(DataManager::Instance().Data.backend)) {
        items[key] = std::move(value);
    }
    if (platform::Runtime* runtime = platform::Runtime::Current()) runtime->Start(Write(std::move(items)), "SetUserData");
}

// Nobody awaits the result, so errors end here in the log. The items are taken by value and live
// in the coroutine while it is suspended.
platform::Task<void> DirectStart::Write(platform::Json items) {
    try {
        co_await cloud_.SavePlayerItems(std::move(items));
    } catch (const std::exception& e) {
        Log::Error(std::string("[DirectStart] SetUserData failed: ") + e.what());
    }
}

void DirectStart::LoadScenes() {
    if (scenes_.IsInBuild(kTableScene)) {
        scenes_.LoadScene(kTableScene);
        scenes_.LoadScene(kLobbyScene, platform::ui::LoadSceneMode::Additive);
    } else {
        scenes_.LoadScene(kLobbyScene);
    }
}

}  // namespace orv
