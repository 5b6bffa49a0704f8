#pragma once

namespace orv {

// Reachability of the network.
class IConnectivity {
public:
    virtual ~IConnectivity() = default;
    virtual bool IsConnected() const = 0;
};

}  // namespace orv
