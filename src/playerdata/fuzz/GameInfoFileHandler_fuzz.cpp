// libFuzzer target for the save file: any content is either a player record or an NrbfError.
// A record that was read writes a file that reads back to the same bytes.
#include "platform/nrbf/NrbfError.h"
#include "playerdata/GameInfoFileHandler.h"
#include "testing/FuzzInput.h"

using orv::GameInfoFileHandler;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    orv::testing::QuietFuzzLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    orv::GameInfo record;
    try {
        record = GameInfoFileHandler::Deserialize(orv::testing::FuzzText(data, size));
    } catch (const orv::platform::nrbf::NrbfError&) {
        return 0;
    }
    const std::string written = GameInfoFileHandler::Serialize(record);
    if (GameInfoFileHandler::Serialize(GameInfoFileHandler::Deserialize(written)) != written) __builtin_trap();
    return 0;
}
