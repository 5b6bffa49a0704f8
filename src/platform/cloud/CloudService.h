#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <memory>
#include <string>
#include <vector>

#include "platform/cloud/CloudConnection.h"
#include "platform/cloud/CloudException.h"
#include "platform/json/CloudItem.h"
#include "platform/cloud/CloudWorker.h"
#include "platform/json/Json.h"
#include "platform/runtime/Task.h"

namespace orv::platform {

class Preferences;
class Reachability;

// Items of player storage or of a shared collection, by key.
using CloudItems = std::map<std::string, CloudItem>;

// Player items with the version of the store they were read at (0: none reported).
struct VersionedCloudItems {
    CloudItems items;
    int64_t version = 0;
};

// The game-services platform as the game sees it: initialisation, anonymous sign-in, player
// storage, shared collections, server functions, remote configuration, analytics and player
// files.
//
// Every call except the local queries is a task: its work starts when the task is awaited
// or started, runs on the service's worker thread (one call at a time, in start order), and
// the task resumes on the main thread. A failed call throws CloudException from the
// co_await; Kind() tells the failures apart and ErrorCode() is 2 or 3 when the device has no
// connectivity:
//
//     try {
//         const CloudItems items = co_await cloud.LoadPlayerItems();
//     } catch (const CloudException& failure) {
//         if (failure.Kind() == CloudFailureKind::CloudStorage) ...
//     }
//
// Player calls before a successful sign-in fail with an authentication failure (401).
// The sign-in keeps the session token in the device preferences under a key of the
// implementation, so the next run signs in as the same player. Main thread only; the
// service must outlive its tasks.
class CloudService {
public:
    virtual ~CloudService();
    CloudService(const CloudService&) = delete;
    CloudService& operator=(const CloudService&) = delete;

    Task<void> Initialize();

    // Calls started and not yet delivered to the main thread's queue.
    size_t PendingCalls() const { return worker_->Pending(); }

    // Whether the backend was reachable at the last look; cheap, never waits.
    virtual bool IsReachable() const { return true; }
    // Starts a fresh look at the backend's reachability; returns at once.
    virtual void RefreshReachability() {}
    // The backend's reachability notifications; null when it has none.
    virtual Reachability* ReachabilityKit() { return nullptr; }

    // Signs in as the stored session's player, or as a new player when there is none or the
    // service no longer knows it.
    Task<void> SignInAnonymously();
    bool IsSignedIn() const { return !session_.token.empty(); }
    // Empty until signed in.
    const std::string& PlayerId() const { return session_.playerId; }

    Task<CloudItems> LoadPlayerItems();
    // Every item with the version it was read at.
    Task<VersionedCloudItems> LoadPlayerItemsVersioned();
    // The items of `keys` that exist.
    Task<CloudItems> LoadPlayerItems(std::vector<std::string> keys);
    // Stores every member of the object `items` at once; keys not in it keep their values.
    // Finishes with the items' new version. With `baseVersion`, a store that has moved past
    // it fails with a Conflict and keeps what it has.
    Task<int64_t> SavePlayerItems(Json items, std::optional<int64_t> baseVersion = std::nullopt);
    Task<CloudItems> LoadCollection(std::string name);

    // Calls `function` of server module `module` with named arguments (an object); the
    // result is the function's value with the typed reads of an item.
    Task<CloudItem> CallFunction(std::string module, std::string function, Json args = Json::object());

    // The application's remote configuration document.
    Task<Json> FetchRemoteConfig();

    // Analytics: events are sent only once collection has started (earlier ones are dropped).
    void StartDataCollection() { collecting_ = true; }
    bool IsCollectingData() const { return collecting_; }
    Task<void> RecordEvent(std::string name, Json params = Json::object());

    // Stores (or replaces) the player's file `name`.
    Task<void> SavePlayerFile(std::string name, std::string bytes);

protected:
    // `sessionKey`: the preferences key of this backend's session token.
    CloudService(std::shared_ptr<CloudConnection> connection, Preferences& preferences, std::string sessionKey);

private:
    // Runs `call(connection)` on the worker thread; its result or failure completes the task.
    template <typename T, typename Call>
    Task<T> Run(Call call);
    // The session token; an authentication failure when not signed in.
    const std::string& RequireToken() const;
    static CloudItems ToItems(const Json& object);

    std::shared_ptr<CloudConnection> connection_;
    Preferences& preferences_;
    std::string sessionKey_;
    CloudSession session_;
    bool collecting_ = false;
    // Last member: destroyed first, so its remaining jobs run while everything else exists.
    std::unique_ptr<CloudWorker> worker_;
};

}  // namespace orv::platform
