#pragma once
#include <string>

namespace orv {

// The version of this build, shown in the settings and checked against the minimum the
// remote configuration supports.
struct BuildVersion {
    std::string buildVersion;

    // The version the build was configured with (the project's version).
    static const BuildVersion& Current();
};

}  // namespace orv
