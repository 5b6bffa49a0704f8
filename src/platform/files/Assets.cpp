/*
 * Settles on one content folder and reads files from it. Directory searches when no folder is
 * stored yet and keeps the result in g_dir under g_mutex, so later calls skip the search. ReadText
 * logs a failed read, while ReadFileText leaves that to its caller.
 */
#include "platform/files/Assets.h"

#include <cstdlib>
#include <fstream>
#include <mutex>
#include <sstream>
#include <system_error>

#include "platform/log/Log.h"

namespace orv::platform {

namespace {
std::mutex g_mutex;
std::filesystem::path g_dir;

std::filesystem::path Executable() {
    std::error_code ec;
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::path() : exe;
}

// A content folder holds the paytables; an unrelated "share/orvanta" or "assets" does not count.
bool IsAssetsDir(const std::filesystem::path& p) {
    std::error_code ec;
    return std::filesystem::is_regular_file(p / "paytables.json", ec);
}

std::filesystem::path Locate() {
    // Taken as given, without the paytables check made below; an empty value counts as unset.
    if (const char* env = std::getenv("ORVANTA_ASSETS"); env && *env) return env;
    const auto exe = Executable();
    if (!exe.empty()) {
        const auto dir = exe.parent_path();
        const auto share = dir.parent_path() / "share";
        // For /usr/bin/game these are /usr/bin/assets, /usr/share/game and /usr/share/orvanta.
        for (const auto& candidate : {dir / "assets", share / exe.filename(), share / "orvanta"}) {
            if (IsAssetsDir(candidate)) return candidate.lexically_normal();
        }
    }
    return ORV_BUILT_IN_ASSETS_DIR;
}
}  // namespace

// An empty path makes the next Directory() call search again.
void Assets::SetDirectory(std::filesystem::path dir) {
    std::lock_guard lock(g_mutex);
    g_dir = std::move(dir);
}

std::filesystem::path Assets::Directory() {
    std::filesystem::path located;
    {
        std::lock_guard lock(g_mutex);
        if (!g_dir.empty()) return g_dir;
        located = g_dir = Locate();
    }
    // Outside the lock: a log subscriber may read assets itself.
    Log::Line("[Assets] content folder " + located.string());
    return located;
}

std::filesystem::path Assets::PathOf(const std::string& name) { return Directory() / name; }

std::optional<std::string> Assets::ReadText(const std::string& name) {
    const auto path = PathOf(name);
    auto text = ReadFileText(path);
    if (!text) Log::Error("Cannot read asset " + path.string());
    return text;
}

std::optional<std::string> ReadFileText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream out;
    out << in.rdbuf();
    // Tests the input stream, because inserting an empty file sets the failure bit on `out`; an
    // empty file thus yields an empty string, not nullopt.
    if (in.bad()) return std::nullopt;
    return std::move(out).str();
}

}  // namespace orv::platform
