/*
 * Reads and deletes the legacy data file, working out its path anew on each call. A missing file
 * counts as no data, while other failures throw with the path in the message.
 */
#include "platform/native/LegacyGameInfoFile.h"

#include <fstream>
#include <iterator>
#include <stdexcept>
#include <system_error>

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
        // A missing file sets no error, so only a failed lookup, such as a denied folder, throws
        // here.
        if (error) throw std::runtime_error("Cannot look for " + path.string() + ": " + error.message());
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("Cannot open " + path.string());
    std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad()) throw std::runtime_error("Cannot read " + path.string());
    return text;
}

void LegacyGameInfoFile::deleteGameInfo() {
    const auto path = Path();
    std::error_code error;
    // Removing a file that isn't there sets no error, so deleting twice succeeds.
    std::filesystem::remove(path, error);
    if (error) throw std::runtime_error("Cannot delete " + path.string() + ": " + error.message());
}

}  // namespace orv::platform
