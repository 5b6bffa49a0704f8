#pragma once
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

#include "platform/cloud/CloudService.h"
#include "server/ServerSettings.h"

namespace orv::platform {

class EmbeddedConnection;

// The service settings of the game's own cloud: no analytics quota (the events are the
// device's own) and a window of the newest 20,000 events of the last 30 days, trimmed in the
// background.
server::ServerSettings EmbeddedServiceSettings();

struct EmbeddedCloudOptions {
    // SQLite file; empty means "cloud.db" in the data folder.
    std::filesystem::path database{};
    // The remote configuration document; empty means the shipped "remote-config.json" asset.
    std::optional<Json> remoteConfig{};
    // An empty jackpot seed key is replaced by one kept beside the database.
    server::ServerSettings settings = EmbeddedServiceSettings();
    // Unix seconds of the service; empty means the platform clock.
    std::function<int64_t()> clock{};
};

// The game-services service running in this process over a SQLite file. Its network switch
// simulates losing the connection: while off, every call but Initialize fails with a
// connectivity failure (error code 2). An added latency delays each call on the worker.
class EmbeddedCloud : public CloudService {
public:
    explicit EmbeddedCloud(Preferences& preferences, EmbeddedCloudOptions options = {});
    ~EmbeddedCloud() override;

    // Any thread; takes effect for calls that have not reached the service yet.
    void SetNetworkAvailable(bool available);
    bool IsNetworkAvailable() const;
    // The network switch.
    bool IsReachable() const override { return IsNetworkAvailable(); }
    void SetLatency(std::chrono::milliseconds latency);

private:
    EmbeddedCloud(Preferences& preferences, std::shared_ptr<EmbeddedConnection> connection);

    std::shared_ptr<EmbeddedConnection> embedded_;
};

}  // namespace orv::platform
