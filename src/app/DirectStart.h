#pragma once
#include <string>

#include "platform/cloud/CloudService.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/Task.h"
#include "platform/ui/SceneManager.h"
#include "playerdata/IBackendSync.h"

namespace orv {

// Brings the game up directly over a cloud service, without a start-up screen: reads the
// save file, signs in, loads the cloud record (creating it for a new player) and merges
// it, applies the remote configuration, counts the session and raises LoginDataLoaded;
// then loads the table scene (when the build has one) with the lobby on top. It also
// serves the managers' cloud writes and reloads. A cloud failure is logged and the game
// goes on with the local record. Main thread only.
class DirectStart : public IBackendSync {
public:
    DirectStart(platform::CloudService& cloud, platform::ui::SceneManager& scenes);
    ~DirectStart() override;
    DirectStart(const DirectStart&) = delete;
    DirectStart& operator=(const DirectStart&) = delete;

    platform::Task<void> Run();
    // Run has finished and the scenes are loaded.
    bool Ready() const { return ready_; }

    void SetUserData(bool forced) override;
    platform::Task<void> GetUserData(bool forced) override;
    bool remoteConfigDownloaded() const override { return remoteConfigDownloaded_; }

    // Writes closer together than this (seconds) are skipped unless forced.
    double communicationInterval = 5;

private:
    platform::Task<void> SignInAndLoad();
    platform::Task<void> Write(platform::Json items);
    void LoadScenes();

    platform::CloudService& cloud_;
    platform::ui::SceneManager& scenes_;
    bool ready_ = false;
    bool remoteConfigDownloaded_ = false;
    double lastSendTime_ = -1e9;
    double lastGetTime_ = -1e9;
};

}  // namespace orv
