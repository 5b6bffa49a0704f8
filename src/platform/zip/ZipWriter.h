#pragma once
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace orv::platform {

struct ZipEntry {
    // Name inside the archive.
    std::string name;
    // The file whose bytes (and last-write time) are stored.
    std::filesystem::path file;
};

// Writes standard zip archives (libzip): deflate at a chosen level and, with a password,
// traditional PKWARE encryption on every entry, which every common unzip tool opens.
class ZipWriter {
public:
    // Creates or replaces `zipPath` with `entries`. An empty password stores them unencrypted.
    // Throws std::runtime_error; on failure no archive is written.
    static void Write(const std::filesystem::path& zipPath, const std::vector<ZipEntry>& entries,
                      std::string_view password, int compressionLevel);
};

}  // namespace orv::platform
