#pragma once
#include <atomic>
#include <memory>

#include "GameService.h"
#include "platform/files/Assets.h"
#include "testing/TempDir.h"

namespace orv::server {

// A service over a fresh database in a temporary folder, with the shipped remote
// configuration and a clock the test moves (or lets tick one second per read).
class ServiceFixture {
public:
    static constexpr int64_t kStart = 1797249600;  // Monday 2026-12-14 12:00 UTC, outside the epic window

    explicit ServiceFixture(ServerSettings settings = {}) : settings_(std::move(settings)) {}

    GameServiceOptions Options() {
        GameServiceOptions options;
        options.database = dir_.Path() / "cloud.db";
        options.remoteConfig = *platform::ParseJson(*platform::ReadFileText(ORV_ASSETS_DIR "/remote-config.json"));
        options.settings = settings_;
        options.clock = [this] { return ticking_ ? now_.fetch_add(1) + 1 : now_.load(); };
        return options;
    }

    GameService& Service() {
        if (!service_) service_ = std::make_unique<GameService>(Options());
        return *service_;
    }

    int64_t Now() const { return now_; }
    void SetNow(int64_t now) { now_ = now; }
    void Advance(int64_t seconds) { now_ += seconds; }
    // Each clock read moves one second on.
    void Tick(bool on) { ticking_ = on; }
    const std::filesystem::path& Folder() const { return dir_.Path(); }

private:
    orv::testing::TempDir dir_;
    ServerSettings settings_;
    std::atomic<int64_t> now_{kStart};
    std::atomic<bool> ticking_{false};
    std::unique_ptr<GameService> service_;
};

}  // namespace orv::server
