#pragma once
#include <filesystem>
#include <string>

namespace orv::testing {

// The bytes of a fixture file in the shared folder beside the checkout
// (e.g. "nrbf-samples/primitives.dat"). Throws std::runtime_error naming the folder or
// the file when either cannot be read.
std::string ReadSharedFixture(const std::string& relativePath);

// The same below `folder`.
std::string ReadFixture(const std::filesystem::path& folder, const std::string& relativePath);

}  // namespace orv::testing
