/*
 * Remembers one online flag and announces it only when a check finds it changed. A check, asked
 * for by hand or made by the frame poll, compares the flag with the cloud service's last known
 * reachability and then starts a refresh, so a change that refresh finds is picked up by a later
 * check. The reachability subscriptions only write log lines and leave the flag alone.
 */
#include "online/ConnectivityManager.h"

#include "platform/cloud/CloudService.h"
#include "platform/log/Log.h"
#include "playerdata/Collaborators.h"
#include "playerdata/EventManager.h"

namespace orv {

namespace {
const char* TrueFalse(bool value) { return value ? "True" : "False"; }
}  // namespace

ConnectivityManager::ConnectivityManager(platform::CloudService& cloud) : cloud_(cloud) {
    instance = this;
    Collaborators::Shared().ConnectivityManager = this;
    if (platform::Runtime* runtime = platform::Runtime::Current()) frame_ = runtime->OnUpdate([this] { Update(); });
    using Kind = platform::Reachability::Kind;
    // Without a reachability kit nothing is subscribed; the checks work all the same.
    if (platform::Reachability* kit = cloud.ReachabilityKit()) {
        internetConnectivity_ = kit->Subscribe(Kind::InternetConnectivity, [](bool reachable) {
            platform::Log::Line("Received internet connectivity changed event.");
            platform::Log::Line(std::string("Internet connectivity status: ") + TrueFalse(reachable));
        });
        hostReachability_ = kit->Subscribe(Kind::HostReachability, [](bool reachable) {
            platform::Log::Line("Received host reachability changed event.");
            platform::Log::Line(std::string("Host reachability status: ") + TrueFalse(reachable));
        });
    }
}

ConnectivityManager::~ConnectivityManager() {
    // Clears a slot only while it still points here, so a manager created later keeps its
    // registration.
    if (Collaborators::Shared().ConnectivityManager == this) Collaborators::Shared().ConnectivityManager = nullptr;
    if (instance == this) instance = nullptr;
}

bool ConnectivityManager::IsConnected() const { return cloud_.IsReachable(); }

bool ConnectivityManager::CheckInternetConnectionManualy() { return instance != nullptr && instance->Check(); }

bool ConnectivityManager::Check() {
    const bool connected = IsConnected();
    HandleState(connected);
    cloud_.RefreshReachability();
    return connected;
}

void ConnectivityManager::HandleState(bool isConnected) {
    if (isConnected == _isConnected) return;
    // Set before the event goes out, so a listener that runs a check itself compares against the
    // new state.
    _isConnected = isConnected;
    EventManager::ConnectionStatusChange(isConnected);
    platform::Log::Line(isConnected ? "Internet Available!" : "Internet Not Available");
}

void ConnectivityManager::Update() {
    const platform::Runtime* runtime = platform::Runtime::Current();
    waitElapsed += runtime ? static_cast<float>(runtime->DeltaTime()) : 0.0f;
    if (waitElapsed < checkInterval) return;
    waitElapsed = 0;
    // While online the poll checks nothing, so a lost connection is noticed only when a check is
    // asked for.
    if (!_isConnected) Check();
}

}  // namespace orv
