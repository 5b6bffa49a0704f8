#pragma once
#include <filesystem>

namespace orv::platform {

// The per-user folder the game keeps its save file, preferences and logs in:
// $XDG_DATA_HOME/orvanta, else ~/.local/share/orvanta; Set() overrides it (--data-dir, tests).
class DataDirectory {
public:
    static std::filesystem::path Get();
    static void Set(std::filesystem::path dir);
    // Get(), created when missing; the path is returned even when creation fails.
    static std::filesystem::path Ensure();
};

}  // namespace orv::platform
