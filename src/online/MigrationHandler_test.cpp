#include "online/MigrationHandler.h"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/files/DataDirectory.h"
#include "platform/native/LegacyGameInfoFile.h"
#include "testing/LogCapture.h"
#include "testing/TempDir.h"

namespace orv {
namespace {

// Without legacy data nothing is prepared or backed up: absent, empty, not an object, an
// empty object, or a store that cannot be read (a folder where the file should be).
TEST(MigrationHandlerTest, NoUsableLegacyDataMeansNoMigration) {
    const std::optional<std::string> cases[] = {std::nullopt, "", "[1, 2]", "{}", "{not json", "folder"};
    for (const auto& content : cases) {
        SCOPED_TRACE(content.value_or("(absent)"));
        testing::TempDir dir;
        testing::LogCapture log;
        platform::DataDirectory::Set(dir.Path());
        const auto file = dir.Path() / platform::LegacyGameInfoStore::fileName;
        if (content == "folder") {
            std::filesystem::create_directories(file);
        } else if (content) {
            std::ofstream(file) << *content;
        }
        platform::LegacyGameInfoFile store(file);
        MigrationHandler handler(store);
        std::vector<bool> completions;
        int preparations = 0;
        handler.MigrateIfNeeded([&](bool happened) { completions.push_back(happened); }, [&] { ++preparations; });
        EXPECT_EQ(completions, std::vector<bool>{false});
        EXPECT_EQ(preparations, 0);
        EXPECT_TRUE(log.Contains("[MigrationHandler] Migration not needed"));
        EXPECT_FALSE(MigrationHandler::DoesBackupExist());
    }
}

}  // namespace
}  // namespace orv
