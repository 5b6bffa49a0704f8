#pragma once

namespace orv {

// Base of the structured remote-configuration records.
struct RCFeatureData {
    bool operator==(const RCFeatureData&) const = default;
};

}  // namespace orv
