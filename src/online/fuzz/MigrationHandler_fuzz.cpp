// libFuzzer target for the legacy data file: whatever "LegacyGameInfo.json" holds, the
// migration runs or is skipped, both migration steps take the legacy map, and the record it
// saved reads back with the balance it holds in memory.
#include "online/MigrationHandler.h"
#include "platform/files/DataDirectory.h"
#include "platform/native/LegacyGameInfoFile.h"
#include "platform/runtime/Runtime.h"
#include "playerdata/DataManager.h"
#include "playerdata/GameInfoFileHandler.h"
#include "playerdata/GameInfoTransformer.h"
#include "testing/FuzzInput.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    orv::testing::QuietFuzzLog();
    orv::platform::DataDirectory::Set(orv::testing::FuzzFolder());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static orv::platform::Runtime runtime;
    const auto file = orv::testing::WriteFuzzFile(orv::platform::LegacyGameInfoFile::fileName, orv::testing::FuzzText(data, size));
    std::filesystem::remove(orv::GameInfoFileHandler::filePath());
    orv::DataManager manager("2.0.0");
    orv::platform::LegacyGameInfoFile legacy(file);
    orv::MigrationHandler migration(legacy);
    bool migrated = false;
    migration.MigrateIfNeeded([&](bool happened) { migrated = happened; }, {});
    if (!migrated) return 0;
    const auto saved = orv::GameInfoFileHandler::ReadFromFile();
    if (saved.backend.userData.TotalCoins != manager.Data.backend.userData.TotalCoins) __builtin_trap();
    orv::GameInfo full = manager.Data;
    orv::GameInfoTransformer::TransformFromFlatMigrationDictionary(manager.migrationTemporaryData.value(), full);
    return 0;
}
