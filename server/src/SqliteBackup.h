#pragma once
#include <filesystem>

namespace orv::server {

// Online copies of an orvanta-cloud SQLite database, through SQLite's backup interface.
class SqliteBackup {
public:
    // Copies `database` into `target` as one consistent snapshot while servers go on
    // serving it (WAL: writers are not held up; the copy is of one read transaction). The
    // copy is written beside `target`, checked and then renamed over it, readable by the
    // owner only. Throws ServiceError.
    static void Backup(const std::filesystem::path& database, const std::filesystem::path& target);
    // Replaces the content of `database` by the backup `source` once the backup passes
    // SQLite's integrity check (a damaged backup leaves `database` as it was). Stop the
    // servers of `database` first. Throws ServiceError.
    static void Restore(const std::filesystem::path& source, const std::filesystem::path& database);
};

}  // namespace orv::server
