#pragma once
#include <filesystem>

#include "platform/native/LegacyGameInfoStore.h"

namespace orv::platform {

// The legacy data kept in one file.
class LegacyGameInfoFile : public LegacyGameInfoStore {
public:
    // Empty: fileName in the data folder at the time of each call.
    explicit LegacyGameInfoFile(std::filesystem::path file = {});

    std::optional<std::string> readGameInfo() override;
    void deleteGameInfo() override;

private:
    std::filesystem::path Path() const;

    std::filesystem::path file_;
};

}  // namespace orv::platform
