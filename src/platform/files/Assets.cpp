/*
 * Resolves the content folder once and reads files below it. The folder is kept in a mutex-guarded
 * global: the first Directory() call fills it unless SetDirectory() came earlier, and PathOf() and
 * ReadText() build on it.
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

std::filesystem::path ExecutableDir() {
    std::error_code ec;
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::path() : exe.parent_path();
}

bool IsAssetsDir(const std::filesystem::path& p) {
    std::error_code ec;
    // The error_code overload turns a failed lookup into false instead of an exception.
    return !p.empty() && std::filesystem::is_directory(p, ec);
}

std::filesystem::path Locate() {
    // A non-empty variable wins without a check that the folder exists; an empty one counts as
    // unset.
    if (const char* env = std::getenv("ORVANTA_ASSETS"); env && *env) return env;
    const auto exeDir = ExecutableDir();
    for (const auto& candidate : {exeDir / "assets", exeDir / ".." / "share" / "orvanta" / "assets"}) {
        if (IsAssetsDir(candidate)) return candidate;
    }
    return ORV_BUILT_IN_ASSETS_DIR;
}
}  // namespace

void Assets::SetDirectory(std::filesystem::path dir) {
    std::lock_guard lock(g_mutex);
    g_dir = std::move(dir);
}

std::filesystem::path Assets::Directory() {
    std::lock_guard lock(g_mutex);
    // The result is cached, so later changes to the environment have no effect. Setting an empty
    // path makes the next call search again.
    if (g_dir.empty()) g_dir = Locate();
    return g_dir;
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
    // An empty file sets the fail bit on `out`, not on `in`, so it yields an empty string rather
    // than nullopt.
    if (in.bad()) return std::nullopt;
    return std::move(out).str();
}

}  // namespace orv::platform
