/*
 * Each public call is a coroutine that checks its preconditions on the calling thread, packs
 * copies of its arguments into a job and awaits the job's result. Run queues the job on the single
 * worker, which makes the blocking connection call and completes the task with a value or a
 * CloudException. Session state and preferences are touched only in the coroutines, never inside a
 * job. SignInAnonymously must succeed before the calls that need a token.
 */
#include "platform/cloud/CloudService.h"

#include <type_traits>

#include "platform/log/Log.h"
#include "platform/prefs/Preferences.h"
#include "platform/runtime/CompletionSource.h"

namespace orv::platform {

CloudService::CloudService(std::shared_ptr<CloudConnection> connection, Preferences& preferences,
                           std::string sessionKey)
    : connection_(std::move(connection)),
      preferences_(preferences),
      sessionKey_(std::move(sessionKey)),
      worker_(std::make_unique<CloudWorker>()) {}

CloudService::~CloudService() = default;

// Callers keep the returned task in a named local before awaiting it: GCC 12 destroys the
// captures of a lambda that is a temporary of a co_await expression twice.
template <typename T, typename Call>
Task<T> CloudService::Run(Call call) {
    // The call is moved through both lambdas, so whatever it captured lives in the job until it
    // has run. The job holds its own share of the connection and does not capture the service.
    return FromCallback<T>([this, call = std::move(call)](CompletionSource<T> source) mutable {
        worker_->Enqueue([connection = connection_, call = std::move(call), source = std::move(source)]() mutable {
            try {
                if constexpr (std::is_void_v<T>) {
                    call(*connection);
                    source.SetResult();
                } else {
                    source.SetResult(call(*connection));
                }
            } catch (const CloudException&) {
                // Passed on unchanged, so kind and code survive the change of thread.
                source.SetException(std::current_exception());
            } catch (const std::exception& error) {
                // Any other standard exception is wrapped, with code 1, so callers need to catch
                // one type only.
                source.SetException(std::make_exception_ptr(CloudException(CloudFailureKind::Other, error.what())));
            }
        });
    });
}

const std::string& CloudService::RequireToken() const {
    // The callers are coroutines, so this surfaces at their co_await like a failure of the
    // backend.
    if (!IsSignedIn()) throw CloudException(CloudFailureKind::Authentication, "Not signed in", 401);
    return session_.token;
}

CloudItems CloudService::ToItems(const Json& object) {
    // An empty object is a valid answer and gives an empty map; null or an array is a failure with
    // code 1.
    if (!object.is_object()) throw CloudException(CloudFailureKind::Other, "Unreadable cloud items");
    CloudItems items;
    for (const auto& [key, value] : object.items()) items.emplace(key, CloudItem(key, value));
    return items;
}

Task<void> CloudService::Initialize() {
    auto call = Run<void>([](CloudConnection& connection) { connection.Open(); });
    co_await std::move(call);
}

Task<void> CloudService::SignInAnonymously() {
    std::optional<std::string> stored;
    // Read here and copied into the job, which keeps Preferences off the worker thread.
    if (preferences_.HasKey(sessionKey_)) stored = preferences_.GetString(sessionKey_);
    auto call = Run<CloudSession>([stored](CloudConnection& connection) {
        if (stored) {
            try {
                return connection.SignIn(stored);
            } catch (const CloudException& failure) {
                // Only a 401 leads to a new player. With no connection, or a refusal such as 403,
                // the failure goes to the caller and the stored token stays, so a passing fault
                // does not cost the player their account.
                if (failure.Kind() != CloudFailureKind::Authentication || failure.ErrorCode() != 401) throw;
                Log::Warning("[CloudService] The stored session was not accepted; signing in as a new player");
            }
        }
        return connection.SignIn(std::nullopt);
    });
    // Reached only on success: a failed sign-in leaves the session in memory and the stored token
    // as they were.
    session_ = co_await std::move(call);
    preferences_.SetString(sessionKey_, session_.token);
    preferences_.Save();
}

Task<CloudItems> CloudService::LoadPlayerItems() {
    auto load = LoadPlayerItemsVersioned();
    co_return (co_await std::move(load)).items;
}

Task<VersionedCloudItems> CloudService::LoadPlayerItemsVersioned() {
    // A copy, not a reference, because a later sign-in may replace the session while the job is
    // still queued.
    const auto token = RequireToken();
    auto call = Run<VersionedItems>(
        [token](CloudConnection& connection) { return connection.LoadItems(token, std::nullopt); });
    const VersionedItems loaded = co_await std::move(call);
    co_return VersionedCloudItems{ToItems(loaded.items), loaded.version};
}

Task<CloudItems> CloudService::LoadPlayerItems(std::vector<std::string> keys) {
    const auto token = RequireToken();
    // LoadItems does not accept an empty key list, so this is answered without the backend. The
    // token check comes first, so a signed-out caller still gets a 401.
    if (keys.empty()) co_return CloudItems{};
    auto call = Run<VersionedItems>(
        [token, keys = std::move(keys)](CloudConnection& connection) { return connection.LoadItems(token, keys); });
    const VersionedItems loaded = co_await std::move(call);
    co_return ToItems(loaded.items);
}

Task<int64_t> CloudService::SavePlayerItems(Json items, std::optional<int64_t> baseVersion) {
    const auto token = RequireToken();
    // Refused before anything is queued, with the kind and status a refusal by the store would
    // have.
    if (!items.is_object()) throw CloudException(CloudFailureKind::CloudStorage, "Player items must be an object", 400);
    auto call = Run<int64_t>([token, items = std::move(items), baseVersion](CloudConnection& connection) {
        return connection.SaveItems(token, items, baseVersion);
    });
    co_return co_await std::move(call);
}

Task<CloudItems> CloudService::LoadCollection(std::string name) {
    const auto token = RequireToken();
    auto call = Run<Json>(
        [token, name = std::move(name)](CloudConnection& connection) { return connection.LoadCollection(token, name); });
    const Json items = co_await std::move(call);
    co_return ToItems(items);
}

Task<CloudItem> CloudService::CallFunction(std::string module, std::string function, Json args) {
    const auto token = RequireToken();
    // Built before the two names are moved into the job; "Shop" and "Buy" give the key "Shop.Buy".
    std::string key = module + "." + function;
    auto call = Run<Json>([token, module = std::move(module), function = std::move(function),
                                            args = std::move(args)](CloudConnection& connection) {
        return connection.CallFunction(token, module, function, args);
    });
    const Json result = co_await std::move(call);
    co_return CloudItem(std::move(key), result);
}

Task<Json> CloudService::FetchRemoteConfig() {
    auto call = Run<Json>([](CloudConnection& connection) { return connection.FetchRemoteConfig(); });
    co_return co_await std::move(call);
}

Task<void> CloudService::RecordEvent(std::string name, Json params) {
    // A dropped event counts as success, even when signed out, because this comes before the token
    // check.
    if (!collecting_) co_return;
    const auto token = RequireToken();
    // RecordEvents takes a batch, so a single event travels as an array of one.
    Json events = Json::array({Json{{"name", std::move(name)}, {"params", std::move(params)}}});
    auto call = Run<void>([token, events = std::move(events)](CloudConnection& connection) {
        connection.RecordEvents(token, events);
    });
    co_await std::move(call);
}

Task<void> CloudService::SavePlayerFile(std::string name, std::string bytes) {
    const auto token = RequireToken();
    // The job owns the bytes, so the view that the connection receives stays valid for the whole
    // blocking call.
    auto call = Run<void>([token, name = std::move(name), bytes = std::move(bytes)](CloudConnection& connection) {
        connection.SavePlayerFile(token, name, bytes);
    });
    co_await std::move(call);
}

}  // namespace orv::platform
