/*
 * Lets the cloud layer call a GameService in the same process as if it were a remote server. Open
 * has to succeed first; it moves a damaged database aside and builds the service. After that each
 * operation runs inside Guarded and gets the service from Reach, which applies the simulated
 * latency and network state. Operations on behalf of a player pass their token to Authenticate
 * before doing anything else, and service errors leave as CloudException.
 */
#include "server/embedded/EmbeddedConnection.h"

#include <thread>

#include "platform/cloud/CloudException.h"
#include "platform/log/Log.h"
#include "platform/time/Clock.h"
#include "server/embedded/CloudDatabaseCheck.h"

namespace orv::platform {

namespace {

// Runs `call`, turning the service's failures into cloud failures of `operation`.
template <typename Call>
auto Guarded(CloudOperation operation, Call&& call) -> decltype(call()) {
    // The handlers go from the particular to the general. A refusal by the service keeps its
    // status and the operation it belongs to; other exceptions become CloudFailureKind::Other with
    // their text.
    try {
        return call();
    } catch (const server::ServiceError& error) {
        throw CloudException::Refused(operation, server::ErrorKindStatus(error.Kind()), error.what());
    } catch (const CloudException&) {
        // Failures already in cloud form, such as a lost connection reported by Reach, go out with
        // their kind unchanged.
        throw;
    } catch (const std::exception& error) {
        throw CloudException(CloudFailureKind::Other, error.what());
    }
}

}  // namespace

EmbeddedConnection::EmbeddedConnection(server::GameServiceOptions options) : options_(std::move(options)) {}

EmbeddedConnection::~EmbeddedConnection() = default;

// Does not go through Reach, so it works with the network switched off and without the added
// latency. A second call after a success does nothing; after a failure service_ is still empty, so
// Open can be tried again.
void EmbeddedConnection::Open() {
    if (service_) return;
    if (const auto damage = CloudDatabaseCheck::Damage(options_.database)) {
        // The device's save stays the player's record; the backend starts a new file.
        try {
            // The service's own clock is preferred, so the date in the file name agrees with the
            // times the service uses.
            const auto aside = CloudDatabaseCheck::MoveAside(
                options_.database, options_.clock ? options_.clock() : Clock::NowUnixSeconds());
            Log::Error("[EmbeddedCloud] The cloud database " + options_.database.string() + " is damaged (" + *damage +
                       "); moved aside as " + aside.filename().string() + ", starting anew from the device's save");
        } catch (const std::exception& error) {
            throw CloudException(CloudFailureKind::Other, "The cloud database " + options_.database.string() +
                                                              " is damaged and cannot be moved aside: " + error.what());
        }
    }
    try {
        // The options are passed without a move, because a later attempt and the error message
        // below still need them.
        service_ = std::make_unique<server::GameService>(options_);
    } catch (const std::exception& error) {
        throw CloudException(CloudFailureKind::Other,
                             "Cannot open the cloud database " + options_.database.string() + ": " + error.what());
    }
}

// The one way to the service for all operations; it either returns a service that is open or
// throws.
server::GameService& EmbeddedConnection::Reach() {
    // The wait comes before the network test, so a call fails too if the network is switched off
    // while it is being delayed. It blocks the calling thread.
    if (const auto latency = latencyMs_.load(); latency > 0) {
        std::this_thread::sleep_for(std::chrono::milliseconds(latency));
    }
    if (!networkAvailable_) throw CloudException::NoConnection("No network connection");
    if (!service_) throw CloudException(CloudFailureKind::Other, "The cloud service is not initialised");
    return *service_;
}

CloudSession EmbeddedConnection::SignIn(const std::optional<std::string>& token) {
    return Guarded(CloudOperation::SignIn, [&] {
        auto result = Reach().SignInAnonymous(token);
        return CloudSession{std::move(result.playerId), std::move(result.token)};
    });
}

VersionedItems EmbeddedConnection::LoadItems(const std::string& token,
                                             const std::optional<std::vector<std::string>>& keys) {
    return Guarded(CloudOperation::Storage, [&] {
        // Reach is called once and its reference kept, since a second call would wait out the
        // latency again.
        auto& service = Reach();
        const auto player = service.Authenticate(token);
        auto snapshot = service.LoadItemsVersioned(player, keys);
        return VersionedItems{std::move(snapshot.items), snapshot.version};
    });
}

int64_t EmbeddedConnection::SaveItems(const std::string& token, const Json& items,
                                      std::optional<int64_t> baseVersion) {
    // The player comes from the token and not from the caller. Authenticate runs before the items
    // are handed over, so if it throws nothing is saved. The base version goes to the service as
    // given, nullopt included.
    return Guarded(CloudOperation::Storage, [&] {
        auto& service = Reach();
        return service.SaveItems(service.Authenticate(token), items, baseVersion);
    });
}

Json EmbeddedConnection::LoadCollection(const std::string& token, const std::string& name) {
    return Guarded(CloudOperation::Storage, [&] {
        auto& service = Reach();
        // The result is dropped on purpose: the collection is looked up by name alone, and this
        // call is here to let a bad token fail.
        service.Authenticate(token);
        return service.LoadCollection(name);
    });
}

Json EmbeddedConnection::CallFunction(const std::string& token, const std::string& module,
                                      const std::string& function, const Json& args) {
    return Guarded(CloudOperation::Function, [&] {
        auto& service = Reach();
        return service.CallFunction(service.Authenticate(token), module, function, args);
    });
}

Json EmbeddedConnection::FetchRemoteConfig() {
    // Takes no token, so the configuration can be fetched before signing in, provided Open has
    // succeeded and the network is on.
    return Guarded(CloudOperation::Other, [&] { return Reach().RemoteConfig(); });
}

void EmbeddedConnection::RecordEvents(const std::string& token, const Json& events) {
    // This lambda returns nothing; Guarded takes its return type from the call, so it serves such
    // operations as well.
    Guarded(CloudOperation::Other, [&] {
        auto& service = Reach();
        service.RecordEvents(service.Authenticate(token), events);
    });
}

void EmbeddedConnection::SavePlayerFile(const std::string& token, const std::string& name, std::string_view bytes) {
    Guarded(CloudOperation::Storage, [&] {
        auto& service = Reach();
        service.SavePlayerFile(service.Authenticate(token), name, bytes);
    });
}

}  // namespace orv::platform
