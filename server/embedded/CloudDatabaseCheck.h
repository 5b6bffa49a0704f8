#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace orv::platform {

// SQLite's own check of the embedded backend's database file before the service opens it.
class CloudDatabaseCheck {
public:
    // Why the file cannot be used as it is (not a database, or damaged inside); nullopt when
    // it passes the check or does not exist. A file that cannot be opened for another reason
    // (a full disk, a folder without write access) is not damage: the open reports it.
    static std::optional<std::string> Damage(const std::filesystem::path& database);

    // Renames the file, and its -wal and -shm companions, to "<name>.damaged-YYYYMMDDTHHMMSSZ"
    // (UTC of `unixTime`); the new path of the file. Throws std::filesystem::filesystem_error.
    static std::filesystem::path MoveAside(const std::filesystem::path& database, int64_t unixTime);
};

}  // namespace orv::platform
