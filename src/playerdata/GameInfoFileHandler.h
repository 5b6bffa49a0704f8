#pragma once
#include <filesystem>
#include <string>
#include <string_view>

#include "playerdata/GameInfo.h"

namespace orv {

// Keeps the whole player record in one MS-NRBF file in the data folder. Saves replace the
// file atomically; reads fall back to a new record. Nothing here raises; failures are logged.
class GameInfoFileHandler {
public:
    static constexpr const char* fileName = "GameInfoData.orv";

    // The data folder joined with fileName.
    static std::filesystem::path filePath();

    // Writes the record to filePath(), creating the data folder when needed.
    static void WriteToFile(const GameInfo& gameInfo);
    // The record in filePath(), or a new GameInfo when there is none or it cannot be read.
    static GameInfo ReadFromFile();

    // The same at another path; WriteToFile tells whether the file was written.
    static bool WriteToFile(const GameInfo& gameInfo, const std::filesystem::path& path);
    static GameInfo ReadFromFile(const std::filesystem::path& path);

    // The file content for a record.
    static std::string Serialize(const GameInfo& gameInfo);
    // The record in file content; raises (platform::nrbf::NrbfError) on content that is not
    // a complete, well-typed GameInfo graph.
    static GameInfo Deserialize(std::string_view bytes);
};

}  // namespace orv
