/*
 * Reads fixture files as text, checking the folder before the file so that the exception tells a
 * missing fixture folder from a missing or unreadable file.
 */
#include "testing/SharedFixture.h"

#include <stdexcept>

#include "platform/files/Assets.h"

namespace orv::testing {

std::string ReadSharedFixture(const std::string& relativePath) {
    return ReadFixture(std::filesystem::path(ORV_SOURCE_DIR) / ".." / "shared", relativePath);
}

std::string ReadFixture(const std::filesystem::path& folder, const std::string& relativePath) {
    std::error_code error;
    // The error_code overload returns false instead of throwing, so a failed lookup also ends in
    // the message below.
    if (!std::filesystem::is_directory(folder, error))
        throw std::runtime_error("the fixture folder " + folder.lexically_normal().string() +
                                 " is missing: the shared fixtures must sit beside the checkout");
    const std::filesystem::path file = folder / relativePath;
    auto text = platform::ReadFileText(file);
    if (!text) throw std::runtime_error("cannot read the fixture " + file.lexically_normal().string());
    // Moves the text out of the optional instead of copying it.
    return *std::move(text);
}

}  // namespace orv::testing
