#pragma once
#include <filesystem>
#include <optional>
#include <string>

namespace orv::platform {

// Finds the game's content folder and reads text assets from it.
// Lookup order: SetDirectory(), $ORVANTA_ASSETS, "assets" beside the executable, then
// "../share/NAME" (NAME: the executable's own name) and "../share/orvanta" from its folder
// (an installed tree), then the source tree the build came from.
class Assets {
public:
    static void SetDirectory(std::filesystem::path dir);
    static std::filesystem::path Directory();
    static std::filesystem::path PathOf(const std::string& name);
    // The whole file as text; nullopt (with a log line) when it cannot be read.
    static std::optional<std::string> ReadText(const std::string& name);
};

// Reads a whole file; nullopt when it cannot be opened or read.
std::optional<std::string> ReadFileText(const std::filesystem::path& path);

}  // namespace orv::platform
