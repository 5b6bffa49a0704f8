/*
 * Reads the environment at the moment of each call, so changing CI takes effect at once; just the
 * exact text "true" counts.
 */
#include "testing/MissingComponent.h"

#include <cstdlib>
#include <string_view>

namespace orv::testing {

bool MissingComponent::InCi() {
    const char* ci = std::getenv("CI");
    return ci != nullptr && std::string_view(ci) == "true";
}

std::string MissingComponent::FailureText(const std::string& reason) {
    return reason + " (CI=true: scripts/install-deps.sh installs it, so the test must run)";
}

}  // namespace orv::testing
