#pragma once
#include "platform/cloud/Reachability.h"
#include "platform/runtime/Runtime.h"
#include "playerdata/IConnectivity.h"

namespace orv::platform {
class CloudService;
}

namespace orv {

// Whether the device reaches the game-services backend; announces changes through
// ConnectionStatusChange and polls once a second while offline. While it lives it also
// logs the backend's reachability notifications (they change nothing). One instance for
// the whole run. Main thread only.
class ConnectivityManager : public IConnectivity {
public:
    // Polls on the current runtime's frames; registers itself in the collaborator slot and
    // listens to `cloud`'s reachability notifications.
    explicit ConnectivityManager(platform::CloudService& cloud);
    ~ConnectivityManager() override;
    ConnectivityManager(const ConnectivityManager&) = delete;
    ConnectivityManager& operator=(const ConnectivityManager&) = delete;

    // The last known reachability; cheap.
    bool IsConnected() const override;
    // Announces the last known state, starts a refresh of it and returns it. False when
    // there is no instance.
    static bool CheckInternetConnectionManualy();
    void HandleState(bool isConnected);
    void Update();

    inline static ConnectivityManager* instance = nullptr;

    bool _isConnected = false;
    float checkInterval = 1;
    float waitElapsed = 0;

private:
    bool Check();

    platform::CloudService& cloud_;
    platform::Runtime::Registration frame_;
    platform::Reachability::Subscription internetConnectivity_;
    platform::Reachability::Subscription hostReachability_;
};

}  // namespace orv
