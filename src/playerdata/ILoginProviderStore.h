#pragma once
#include <cstdint>

namespace orv {

// The stored sign-in provider.
class ILoginProviderStore {
public:
    virtual ~ILoginProviderStore() = default;
    // The stored provider's value; stores the anonymous provider first when none is stored.
    virtual int32_t GetLoginProvider() = 0;
};

}  // namespace orv
