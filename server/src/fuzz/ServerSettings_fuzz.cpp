// libFuzzer target for the server's settings file: any content merges into the settings or
// raises std::runtime_error, and every transport limit taken from it is a usable number.
#include <stdexcept>

#include "server/ServerSettings.h"
#include "testing/FuzzInput.h"

using orv::server::HttpLimits;
using orv::server::ServerSettings;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto file = orv::testing::WriteFuzzFile("settings.json", orv::testing::FuzzText(data, size));
    try {
        (void)ServerSettings::MergeFile(ServerSettings{}, file);
    } catch (const std::runtime_error&) {
    }
    try {
        const HttpLimits limits = HttpLimits::MergeFile(HttpLimits{}, file);
        for (int value : {limits.maxConnections, limits.requestTimeoutSeconds, limits.idleTimeoutSeconds,
                          limits.maxHeaderBytes, limits.maxHeaderCount, limits.playerRequestsPerSecond,
                          limits.playerRequestBurst, limits.signInsPerMinute, limits.adminFailuresBeforeBackoff,
                          limits.threads, limits.bodyMemoryMiB}) {
            if (value < 0) __builtin_trap();
        }
    } catch (const std::runtime_error&) {
    }
    return 0;
}
