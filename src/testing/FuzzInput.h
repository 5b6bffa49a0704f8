#pragma once
// Helpers of the libFuzzer targets.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "platform/log/Log.h"
#include "testing/TempDir.h"

namespace orv::testing {

inline std::string_view FuzzText(const uint8_t* data, size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// A temporary folder for the whole fuzzing process.
inline const std::filesystem::path& FuzzFolder() {
    static const TempDir dir;
    return dir.Path();
}

// Writes `bytes` as `name` in FuzzFolder() and returns its path.
inline std::filesystem::path WriteFuzzFile(const std::string& name, std::string_view bytes) {
    const std::filesystem::path path = FuzzFolder() / name;
    std::ofstream(path, std::ios::binary | std::ios::trunc).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return path;
}

// `text` with every "{player}" replaced by `playerId`: inputs that name a player the target
// signed in, whose id the fuzzer cannot know.
inline std::string WithPlayer(std::string_view text, const std::string& playerId) {
    std::string result(text);
    for (size_t at = result.find("{player}"); at != std::string::npos; at = result.find("{player}", at + playerId.size()))
        result.replace(at, 8, playerId);
    return result;
}

// Log lines of the reader under test stay out of the fuzzer's output.
inline void QuietFuzzLog() { platform::Log::SetStderrEnabled(false); }

}  // namespace orv::testing
