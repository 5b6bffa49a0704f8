/*
 * Checks damage detection together with the recovery in EmbeddedConnection::Open. The first test
 * builds a sound database, damages copies of its bytes in several ways and expects each to be
 * reported, kept under the dated name and replaced by a working database. The second covers files
 * that must not count as damaged and must stay where they are.
 */
#include "server/embedded/CloudDatabaseCheck.h"

#include <gtest/gtest.h>

#include <fstream>
#include <random>

#include "platform/cloud/CloudException.h"
#include "platform/files/Assets.h"
#include "server/embedded/EmbeddedConnection.h"
#include "testing/LogCapture.h"
#include "testing/TempDir.h"

namespace orv::platform {
namespace {

namespace fs = std::filesystem;

// A file that cannot be read gives an empty string, so a missing moved-aside file shows up as a
// failed comparison.
std::string Read(const fs::path& path) { return ReadFileText(path).value_or(""); }

void Write(const fs::path& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

// 2027-01-02 15:04:05 UTC.
constexpr int64_t kNow = 1798902245;

class CloudDatabaseCheckTest : public ::testing::Test {
protected:
    fs::path Database() const { return dir.Path() / "cloud.db"; }

    // The fixed clock makes the name of the moved-aside file predictable, and the empty remote
    // configuration saves the tests from needing the shipped asset.
    EmbeddedConnection Connection() {
        server::GameServiceOptions options;
        options.database = Database();
        options.remoteConfig = Json::object();
        options.clock = [] { return kNow; };
        return EmbeddedConnection(std::move(options));
    }

    // A database of a few hundred pages, written and closed by the service.
    std::string SoundDatabase() {
        {
            // The inner scope destroys the connection, and the service with it, before the file is
            // read below.
            auto connection = Connection();
            connection.Open();
            const auto session = connection.SignIn(std::nullopt);
            for (int i = 0; i < 40; ++i) {
                // Forty items of 3,000 characters make 120,000 bytes, well over the 64 KiB the
                // test asks for.
                connection.SaveItems(session.token,
                                     Json{{"Item" + std::to_string(i), std::string(3000, char('a' + i % 26))}},
                                     std::nullopt);
            }
        }
        return Read(Database());
    }

    testing::TempDir dir;
};

TEST_F(CloudDatabaseCheckTest, DamagedFilesAreMovedAsideWithTheTimeAndTheBackendStartsAnew) {
    const std::string sound = SoundDatabase();
    ASSERT_GT(sound.size(), 64u * 1024);
    EXPECT_EQ(CloudDatabaseCheck::Damage(Database()), std::nullopt);

    // A fixed seed, so that each run damages the same bytes in the same way.
    std::mt19937 random(5);
    std::string noise(sound.size(), '\0');
    for (char& c : noise) c = static_cast<char>(random());
    std::string pageDamaged = sound;
    // Overwrites bytes 32768 to 49151 and leaves the header at the start alone. The file still
    // looks like a database, and the damage shows only when its pages are checked. The size
    // assertion above keeps these indexes inside the string.
    for (size_t i = 8 * 4096; i < 12 * 4096; ++i) pageDamaged[i] = static_cast<char>(random());
    const std::pair<const char*, std::string> files[] = {
        {"truncated", sound.substr(0, sound.size() / 2)},
        {"random", noise},
        {"pages overwritten", pageDamaged},
        {"a text file", "not a database\n"},
    };
    for (const auto& [what, bytes] : files) {
        SCOPED_TRACE(what);
        // The clock stands still, so all cases use the same dated name; an empty folder keeps one
        // case's file from being taken for the next one's.
        fs::remove_all(dir.Path());
        fs::create_directories(dir.Path());
        Write(Database(), bytes);
        EXPECT_NE(CloudDatabaseCheck::Damage(Database()), std::nullopt);

        testing::LogCapture log;
        auto connection = Connection();
        ASSERT_NO_THROW(connection.Open());
        const auto session = connection.SignIn(std::nullopt);
        EXPECT_FALSE(session.playerId.empty());
        const fs::path aside = dir.Path() / "cloud.db.damaged-20270102T150405Z";
        EXPECT_EQ(Read(aside), bytes) << "the damaged file is kept as it was";
        EXPECT_TRUE(log.Contains("[EmbeddedCloud] The cloud database " + Database().string() + " is damaged ("));
        EXPECT_TRUE(log.Contains("moved aside as cloud.db.damaged-20270102T150405Z"));
        // The file now under the original name is the new one made by Open, and it has to pass the
        // check.
        EXPECT_EQ(CloudDatabaseCheck::Damage(Database()), std::nullopt);
    }
}

TEST_F(CloudDatabaseCheckTest, AbsentEmptyOrUnopenableFilesAreNotDamage) {
    EXPECT_EQ(CloudDatabaseCheck::Damage(Database()), std::nullopt);
    Write(Database(), "");
    EXPECT_EQ(CloudDatabaseCheck::Damage(Database()), std::nullopt) << "an empty file is an empty database";
    fs::remove(Database());
    fs::create_directory(Database());
    EXPECT_EQ(CloudDatabaseCheck::Damage(Database()), std::nullopt) << "a folder cannot be opened: the open says so";
    // Damage reports nothing for a folder, so Open skips the move and fails when it builds the
    // service.
    EXPECT_THROW(Connection().Open(), CloudException);
    EXPECT_TRUE(fs::is_directory(Database())) << "nothing was moved";
}

}  // namespace
}  // namespace orv::platform
