/*
 * Picks the data folder from an override or the environment, with a mutex guarding the override.
 */
#include "platform/files/DataDirectory.h"

#include <cstdlib>
#include <mutex>
#include <system_error>

namespace orv::platform {

namespace {
std::mutex g_mutex;
std::filesystem::path g_override;

std::filesystem::path Default() {
    // An empty variable counts as unset and falls through to the next choice.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "orvanta";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "orvanta";
    return std::filesystem::temp_directory_path() / "orvanta";
}
}  // namespace

std::filesystem::path DataDirectory::Get() {
    std::lock_guard lock(g_mutex);
    // The default is not cached, so each call without an override reads the environment afresh.
    return g_override.empty() ? Default() : g_override;
}

void DataDirectory::Set(std::filesystem::path dir) {
    std::lock_guard lock(g_mutex);
    g_override = std::move(dir);
}

std::filesystem::path DataDirectory::Ensure() {
    // Get() releases the mutex before the disk work starts.
    auto dir = Get();
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    return dir;
}

}  // namespace orv::platform
