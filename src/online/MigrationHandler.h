#pragma once
#include <filesystem>
#include <functional>
#include <map>
#include <string>

#include "platform/json/Json.h"
#include "platform/runtime/Task.h"
#include "platform/runtime/TaskScope.h"

namespace orv::platform {
class LegacyGameInfoStore;
}

namespace orv {

class IObjectStoreUpload;

// The one-time move of the earlier app generation's data: reads the legacy store, keeps a
// backup of its raw text, builds a fresh player record from it, and after sign-in uploads
// the backup and deletes the legacy store (driven by the backend client). Lives for the
// whole run. Main thread only.
class MigrationHandler {
public:
    static constexpr const char* UserDefaultsMigrationBackup = "UserDefaultsBackup.txt";

    explicit MigrationHandler(platform::LegacyGameInfoStore& store);
    ~MigrationHandler();
    MigrationHandler(const MigrationHandler&) = delete;
    MigrationHandler& operator=(const MigrationHandler&) = delete;

    // Synchronous; `completion(migrationHappened)` runs once. With legacy data,
    // `migrationPreparation` runs first (the managers must exist for the migration).
    void MigrateIfNeeded(const std::function<void(bool)>& completion, const std::function<void()>& migrationPreparation);

    // Saves the backup among the player's cloud files and uploads it to the object store;
    // the backup file is deleted only after the object store accepted it.
    platform::Task<void> TryToUploadBackup();
    // Deletes the legacy store; failures are logged, never passed on.
    void DeleteUserData();
    // After sign-in: the zipped logs to the object store, under the device's identifier.
    void UploadLogsToAws();

    static std::filesystem::path BackupPath();
    static bool DoesBackupExist();
    static void DeleteBackupFile();

    // The object-store uploads; nothing is uploaded while it is not set.
    IObjectStoreUpload* uploader = nullptr;
    // The device's identifier: the name of the uploaded logs.
    std::string deviceId;

private:
    void PerformMigration(const std::map<std::string, platform::Json>& dict,
                          const std::function<void()>& migrationPreparation);
    platform::Task<void> UploadLogs();

    platform::LegacyGameInfoStore& store_;
    platform::TaskScope tasks_;
};

}  // namespace orv
