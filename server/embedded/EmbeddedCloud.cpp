/*
 * Puts together the in-process cloud: the options are completed with defaults, turned into an
 * EmbeddedConnection and handed to the CloudService base, which makes its calls through it. The
 * same connection is also kept here, because the network switch and the latency act on it
 * directly.
 */
#include "server/embedded/EmbeddedCloud.h"

#include "platform/files/Assets.h"
#include "platform/files/AtomicFile.h"
#include "platform/files/DataDirectory.h"
#include "platform/log/Log.h"
#include "server/Crypto.h"
#include "server/embedded/EmbeddedConnection.h"

namespace orv::platform {

namespace {

// A missing asset, text that is not JSON and JSON that is not an object all end the same way: an
// error in the log and an empty object, so the game can still start its cloud.
Json ShippedRemoteConfig() {
    const auto text = Assets::ReadText("remote-config.json");
    auto document = text ? ParseJson(*text) : std::nullopt;
    if (document && document->is_object()) return std::move(*document);
    Log::Error("[EmbeddedCloud] No usable remote-config.json; serving an empty configuration");
    return Json::object();
}

// The key that signs this backend's jackpot round seeds: made once and kept beside the database,
// readable by the player only.
std::string SeedKey(const std::filesystem::path& database) {
    // Only the extension changes: "cloud.db" gets its key in "cloud.seed-key" in the same folder.
    // A kept key counts only if it is 64 characters long, so a file cut short leads to a new key.
    std::filesystem::path file = database;
    file.replace_extension(".seed-key");
    if (const auto kept = ReadFileText(file); kept && kept->size() == 64) return *kept;
    std::string key = server::Crypto::RandomHex(32);
    try {
        // A failed write is logged and does not stop the start; the key is then used from memory,
        // and the next run makes another.
        AtomicFile::Write(file, key, 0600);
    } catch (const std::exception& error) {
        Log::Error(std::string("[EmbeddedCloud] The jackpot seed key cannot be kept (") + error.what() +
                   "); this run's seeds verify in this run only");
    }
    return key;
}

std::shared_ptr<EmbeddedConnection> MakeConnection(EmbeddedCloudOptions options) {
    server::GameServiceOptions service;
    service.database = options.database.empty() ? DataDirectory::Ensure() / "cloud.db" : std::move(options.database);
    // The database path has to be settled first, as the key file is placed next to it. A key
    // already in the settings wins, and then no key file is read or written.
    if (options.settings.jackpotSeedKey.empty()) options.settings.jackpotSeedKey = SeedKey(service.database);
    service.remoteConfig = options.remoteConfig ? std::move(*options.remoteConfig) : ShippedRemoteConfig();
    service.settings = std::move(options.settings);
    service.clock = std::move(options.clock);
    return std::make_shared<EmbeddedConnection>(std::move(service));
}

}  // namespace

server::ServerSettings EmbeddedServiceSettings() {
    server::ServerSettings settings;
    settings.eventsPerPlayerDay = 0;
    settings.eventBytesPerPlayerDay = 0;
    settings.eventRetentionDays = 30;
    settings.maxStoredEvents = 20000;
    return settings;
}

EmbeddedCloud::EmbeddedCloud(Preferences& preferences, EmbeddedCloudOptions options)
    : EmbeddedCloud(preferences, MakeConnection(std::move(options))) {}

// The base is initialised before the member, so it gets a copy of the pointer and only the member
// takes it by move. Moving it into the base would leave embedded_ null and break the switches
// below.
EmbeddedCloud::EmbeddedCloud(Preferences& preferences, std::shared_ptr<EmbeddedConnection> connection)
    : CloudService(connection, preferences, "CloudSession.embedded"), embedded_(std::move(connection)) {}

EmbeddedCloud::~EmbeddedCloud() = default;

void EmbeddedCloud::SetNetworkAvailable(bool available) { embedded_->SetNetworkAvailable(available); }

bool EmbeddedCloud::IsNetworkAvailable() const { return embedded_->NetworkAvailable(); }

void EmbeddedCloud::SetLatency(std::chrono::milliseconds latency) { embedded_->SetLatency(latency); }

}  // namespace orv::platform
