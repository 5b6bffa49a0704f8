/*
 * Holds one build version, created from ORV_BUILD_VERSION on first use.
 */
#include "online/BuildVersion.h"

namespace orv {

const BuildVersion& BuildVersion::Current() {
    static const BuildVersion current{ORV_BUILD_VERSION};
    return current;
}

}  // namespace orv
