#pragma once
#include <atomic>
#include <chrono>
#include <memory>

#include "platform/cloud/CloudConnection.h"
#include "server/GameService.h"

namespace orv::platform {

// The game-services service in this process. While the network switch is off every call
// but Open fails as a lost connection; each call first waits the added latency.
class EmbeddedConnection : public CloudConnection {
public:
    explicit EmbeddedConnection(server::GameServiceOptions options);
    ~EmbeddedConnection() override;

    void SetNetworkAvailable(bool available) { networkAvailable_ = available; }
    bool NetworkAvailable() const { return networkAvailable_; }
    void SetLatency(std::chrono::milliseconds latency) { latencyMs_ = latency.count(); }

    void Open() override;
    CloudSession SignIn(const std::optional<std::string>& token) override;
    VersionedItems LoadItems(const std::string& token, const std::optional<std::vector<std::string>>& keys) override;
    int64_t SaveItems(const std::string& token, const Json& items, std::optional<int64_t> baseVersion) override;
    Json LoadCollection(const std::string& token, const std::string& name) override;
    Json CallFunction(const std::string& token, const std::string& module, const std::string& function,
                      const Json& args) override;
    Json FetchRemoteConfig() override;
    void RecordEvents(const std::string& token, const Json& events) override;
    void SavePlayerFile(const std::string& token, const std::string& name, std::string_view bytes) override;

private:
    // The service after the simulated network hop; the caller maps its errors.
    server::GameService& Reach();

    server::GameServiceOptions options_;
    std::unique_ptr<server::GameService> service_;
    std::atomic<bool> networkAvailable_{true};
    std::atomic<int64_t> latencyMs_{0};
};

}  // namespace orv::platform
