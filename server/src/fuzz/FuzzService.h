#pragma once
// What the server's fuzz targets share: a service over a SQLite file in the fuzz folder, and
// transport limits without the per-token and per-address rates (all the fuzzer's requests come
// from one address, fast).
#include "server/GameService.h"
#include "server/ServerSettings.h"
#include "testing/FuzzInput.h"

namespace orv::server {

inline GameServiceOptions FuzzServiceOptions(ServerSettings settings = {}) {
    GameServiceOptions options;
    options.database = orv::testing::FuzzFolder() / "cloud.db";
    options.settings = std::move(settings);
    return options;
}

inline HttpLimits FuzzLimits() {
    HttpLimits limits;
    limits.playerRequestsPerSecond = 0;
    limits.signInsPerMinute = 0;
    limits.adminFailuresBeforeBackoff = 0;
    return limits;
}

}  // namespace orv::server
