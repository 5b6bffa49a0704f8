#pragma once
#include <optional>
#include <string>

namespace orv::platform {

// The key/value store the earlier generation of the app left on the device, as JSON text.
// On the desktop it is the file "LegacyGameInfo.json" in the data folder.
class LegacyGameInfoStore {
public:
    static constexpr const char* fileName = "LegacyGameInfo.json";

    virtual ~LegacyGameInfoStore() = default;

    // The legacy data as JSON text; nullopt when there is none. Throws when it cannot be read.
    virtual std::optional<std::string> readGameInfo() = 0;
    // Removes the legacy data; throws when it cannot.
    virtual void deleteGameInfo() = 0;

    // The file store in the data folder unless SetShared replaced it.
    static LegacyGameInfoStore& Shared();
    static void SetShared(LegacyGameInfoStore* store);
};

}  // namespace orv::platform
