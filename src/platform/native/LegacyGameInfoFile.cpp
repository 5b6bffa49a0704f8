/*
 * Reads and deletes the legacy record as one file, resolving the path anew in each call. Absence
 * is a normal result, while a failed lookup, read or delete throws.
 */
#include "platform/native/LegacyGameInfoFile.h"

#include <stdexcept>
#include <system_error>

#include "platform/files/Assets.h"
#include "platform/files/DataDirectory.h"

namespace orv::platform {

LegacyGameInfoFile::LegacyGameInfoFile(std::filesystem::path file) : file_(std::move(file)) {}

std::filesystem::path LegacyGameInfoFile::Path() const {
    return file_.empty() ? DataDirectory::Get() / fileName : file_;
}

std::optional<std::string> LegacyGameInfoFile::readGameInfo() {
    const auto path = Path();
    std::error_code error;
    if (!std::filesystem::exists(path, error)) {
        // exists() also returns false when the lookup itself fails; without this check such a
        // failure would pass for "no legacy data".
        if (error) throw std::runtime_error("Cannot look for " + path.string() + ": " + error.message());
        return std::nullopt;
    }
    // The earlier generation's record is a few kilobytes; a longer file is damage.
    constexpr size_t kMaxBytes = 1024 * 1024;
    auto text = ReadFileText(path, kMaxBytes);
    if (!text) throw std::runtime_error("Cannot read " + path.string() + " (unreadable or over 1 MiB)");
    return text;
}

void LegacyGameInfoFile::deleteGameInfo() {
    const auto path = Path();
    std::error_code error;
    std::filesystem::remove(path, error);
    // Removing a file that is already gone sets no error, so deleting twice succeeds.
    if (error) throw std::runtime_error("Cannot delete " + path.string() + ": " + error.message());
}

}  // namespace orv::platform
