#pragma once
#include <string>

namespace orv::testing {

// The bytes of a fixture file in the shared folder beside the checkout
// (e.g. "nrbf-samples/primitives.dat"); empty when it cannot be read.
std::string ReadSharedFixture(const std::string& relativePath);

}  // namespace orv::testing
