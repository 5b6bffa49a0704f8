/*
 * Moves the legacy game data into a new player record and gets the raw backup and the logs to the
 * cloud. The first half is synchronous: read and parse the legacy text, write the backup, let the
 * caller prepare its managers, build the record, then compare coin balances and save the verdict
 * in the record's flags. The second half consists of coroutines that need the backend: one sends
 * the backup file and deletes it at the end, the other sends the logs when the balances disagree.
 * The backup file on disk is the link between the two halves.
 */
#include "online/MigrationHandler.h"

#include <system_error>

#include "online/BackendHandler.h"
#include "online/IObjectStoreUpload.h"
#include "platform/cloud/CloudService.h"
#include "platform/files/Assets.h"
#include "platform/files/AtomicFile.h"
#include "platform/files/DataDirectory.h"
#include "platform/log/Log.h"
#include "platform/native/LegacyGameInfoStore.h"
#include "platform/runtime/WaitAwaiter.h"
#include "platform/time/Clock.h"
#include "playerdata/DataManager.h"
#include "playerdata/GameInfoTransformer.h"

namespace orv {

using platform::Json;
using platform::Log;

namespace {

// The legacy text as a map of its members; empty when it is not a JSON object.
std::map<std::string, Json> ParseLegacy(const std::string& text) {
    std::map<std::string, Json> dict;
    const auto document = platform::ParseJson(text);
    if (!document || !document->is_object()) {
        Log::Error("[MigrationHandler] The legacy data is not a JSON object");
        return dict;
    }
    for (const auto& [key, value] : document->items()) dict.emplace(key, value);
    return dict;
}

// Strings are taken as they are because dump() would keep their quotes. A balance stored as 1500
// or as "1500" thus gives the same text, 1500, to the number parser.
std::string AsText(const Json& value) { return value.is_string() ? value.get<std::string>() : value.dump(); }

}  // namespace

MigrationHandler::MigrationHandler(platform::LegacyGameInfoStore& store) : store_(store) {}

MigrationHandler::~MigrationHandler() = default;

std::filesystem::path MigrationHandler::BackupPath() {
    return platform::DataDirectory::Get() / UserDefaultsMigrationBackup;
}

bool MigrationHandler::DoesBackupExist() {
    std::error_code error;
    // The overload with an error code does not throw; a path that cannot be examined counts as no
    // backup.
    return std::filesystem::exists(BackupPath(), error);
}

void MigrationHandler::DeleteBackupFile() {
    std::error_code error;
    // Removing a file that is already gone is not an error here, so no line is logged for it.
    std::filesystem::remove(BackupPath(), error);
    if (error) Log::Error("[MigrationHandler] Cannot delete the backup: " + error.message());
}

// A failed read, an empty text, and a text that is not an object or has no members all end in
// completion(false) before any preparation or backup. completion(true) means that a migration ran,
// not that the coins matched; that result is in the record's AppData flags. The legacy store is
// left in place.
void MigrationHandler::MigrateIfNeeded(const std::function<void(bool)>& completion,
                                       const std::function<void()>& migrationPreparation) {
    std::optional<std::string> text;
    try {
        text = store_.readGameInfo();
    } catch (const std::exception& error) {
        Log::Error(std::string("[MigrationHandler] readGameInfo failed: ") + error.what());
    }
    if (!text || text->empty()) {
        Log::Line("[MigrationHandler] Migration not needed");
        completion(false);
        return;
    }
    const auto dict = ParseLegacy(*text);
    Log::Line("[MigrationHandler] UserDataConnectionNativeiOSPlugin ReadUserData");
    if (dict.empty()) {
        Log::Line("[MigrationHandler] Migration not needed");
        completion(false);
        return;
    }
    PerformMigration(dict, migrationPreparation);
    completion(true);
}

void MigrationHandler::PerformMigration(const std::map<std::string, Json>& dict,
                                        const std::function<void()>& migrationPreparation) {
    Log::Line("[MigrationHandler] Start migration :" + std::to_string(dict.size()));
    try {
        // Reads the store a second time because the backup keeps the raw text, which the parsed
        // map no longer has.
        const auto raw = store_.readGameInfo();
        platform::AtomicFile::Write(platform::DataDirectory::Ensure() / UserDefaultsMigrationBackup, raw.value_or(""));
    } catch (const std::exception& error) {
        Log::Error(std::string("[MigrationHandler] Cannot write the backup: ") + error.what());
    }
    // Has to come before DataManager::Instance() below, since this callback may be what creates
    // the manager.
    if (migrationPreparation) migrationPreparation();
    DataManager& data = DataManager::Instance();
    data.migrationTemporaryData = dict;

    // The expected balance is taken straight from the legacy map, apart from the conversion that
    // builds the record, so that the two can be compared. With "g_totalCoins" at 1500, the
    // migrated TotalCoins must be 1500 too.
    const auto coins = dict.find("g_totalCoins");
    const std::string coinsText = coins == dict.end() ? "" : AsText(coins->second);
    Log::Line("[MigrationHandler] g_totalCoins :" + coinsText);
    // Without "g_totalCoins" the balance comes from another legacy key; that reading is
    // its own check.
    const uint64_t testTotalCoins = coins == dict.end() ? GameInfoTransformer::ParseCoinsFromMigrationDictionary(dict)
                                                        : GameInfoTransformer::ParseUlong(coinsText, 0);
    Log::Line("[MigrationHandler] testTotalCoins :" + std::to_string(testTotalCoins));

    data.Data = GameInfoTransformer::PerformLightDataMigration(dict);
    Log::Line("[MigrationHandler] SaveGameInfo 1");
    data.SaveGameInfo(false, true);

    AppData& app = data.Data.backend.appData;
    // An unreadable legacy balance reads as 0 on both sides; the light migration marked it.
    if (!app.NeedsMigration && testTotalCoins == data.Data.backend.userData.TotalCoins) {
        app.Migration1Completed = true;
        Log::Line("[MigrationHandler] coins transferred");
    } else {
        Log::Line("[MigrationHandler] coins transfer failed!");
        // Starts a background task and does not wait for it, so the flag below is set and saved
        // whatever becomes of the upload.
        UploadLogsToAws();
        app.NeedsMigration = true;
    }
    Log::Line("[MigrationHandler] SaveGameInfo 2");
    // The first save ran before the balance check, so the flags set since then are still in memory
    // alone; this save stores them.
    data.SaveGameInfo(false, true);
    Log::Line("[MigrationHandler] InitializeAndLogin");
}

// Goes through its steps in a fixed order, and each failure returns with the backup file still
// there, so a later call can start over. Once a backup exists it needs a live BackendHandler;
// unlike UploadLogs, it does not wait for one.
platform::Task<void> MigrationHandler::TryToUploadBackup() {
    if (!DoesBackupExist()) co_return;
    const auto bytes = platform::ReadFileText(BackupPath());
    if (!bytes) {
        Log::Error("[MigrationHandler] Cannot read the backup");
        co_return;
    }
    BackendHandler& backend = BackendHandler::Instance();
    try {
        // The time in the name gives a repeated attempt its own cloud file, as long as it falls in
        // another second.
        auto save = backend.Cloud().SavePlayerFile(
            "UserDefaultsMigrationBackUp-" + std::to_string(platform::Clock::CurrentUnixTime()) + ".logs", *bytes);
        co_await std::move(save);
    } catch (const std::exception& error) {
        Log::Error(std::string("[MigrationHandler] Backup not saved to the cloud: ") + error.what());
        co_return;
    }
    std::optional<PresignedUpload> signedUpload;
    // The callback writes to a local of this coroutine, which stays alive because the co_await
    // holds the frame until GetAWSData has finished.
    co_await backend.GetAWSData("UserDefaultsMigrationBackUp-" + backend.Cloud().PlayerId(), "logs",
                                [&](std::optional<PresignedUpload> answer) { signedUpload = std::move(answer); });
    if (!signedUpload) {
        Log::Error("[MigrationHandler] No signed upload; the backup stays on the device");
        co_return;
    }
    if (!uploader) {
        Log::Error("[MigrationHandler] No object-store uploader; the backup stays on the device");
        co_return;
    }
    // Sends a copy of the bytes but gives the signed upload away, so signedUpload must not be used
    // after this.
    auto upload = uploader->UploadBytes(*bytes, std::move(*signedUpload));
    if (!co_await std::move(upload)) {
        Log::Error("[MigrationHandler] Backup upload failed; the backup stays on the device");
        co_return;
    }
    DeleteBackupFile();
}

void MigrationHandler::DeleteUserData() {
    try {
        store_.deleteGameInfo();
        Log::Line("Game info deleted successfully.");
    } catch (const std::exception& error) {
        Log::Error(std::string("Error calling deleteGameInfo: ") + error.what());
    }
}

// UploadLogs reads uploader and deviceId after it has been suspended, so this handler must still
// exist when the task resumes.
void MigrationHandler::UploadLogsToAws() { tasks_.Start(UploadLogs(), "MigrationHandler.UploadLogsToAws"); }

platform::Task<void> MigrationHandler::UploadLogs() {
    // Credentials come from a server function, so the upload waits for the sign-in.
    co_await platform::WaitUntil(
        [] { return BackendHandler::HasInstance() && BackendHandler::Instance().Cloud().IsSignedIn(); });
    // Fetched after the wait, because the migration can start this task before a BackendHandler
    // exists.
    BackendHandler& backend = BackendHandler::Instance();
    std::optional<PresignedUpload> signedUpload;
    // deviceId is read here, not when the task starts, so it may still be set during the wait. If
    // it is empty, the player's ID names the logs, which the sign-in has made available by now.
    co_await backend.GetAWSData(deviceId.empty() ? backend.Cloud().PlayerId() : deviceId, "zip",
                                [&](std::optional<PresignedUpload> answer) { signedUpload = std::move(answer); });
    if (!signedUpload || !uploader) {
        Log::Error("[MigrationHandler] The logs were not uploaded");
        co_return;
    }
    auto upload = uploader->UploadLogArchive(std::move(*signedUpload));
    if (!co_await std::move(upload)) Log::Error("[MigrationHandler] The log upload failed");
}

}  // namespace orv
