#pragma once
#include <chrono>
#include <memory>
#include <string>
#include <string_view>

#include "platform/cloud/CloudConnection.h"
#include "platform/cloud/CloudException.h"
#include "platform/cloud/HttpReachability.h"
#include "platform/http/HttpClient.h"

namespace orv::platform {

struct HttpCloudOptions {
    // Scheme, host and port of an orvanta-cloud server, e.g. "http://127.0.0.1:8080".
    std::string baseUrl;
    std::chrono::milliseconds connectTimeout{5000};
    std::chrono::milliseconds totalTimeout{15000};
    // Plain http to a host other than this machine sends the session token unencrypted:
    // Open refuses it unless this is set, and warns when it is.
    bool allowCleartextRemote = false;
};

// The JSON-over-HTTP protocol of orvanta-cloud. A refused, unreachable or timed-out
// connection is a connectivity failure; an error status is a refusal of its operation.
class HttpConnection : public CloudConnection {
public:
    explicit HttpConnection(HttpCloudOptions options);

    // Every request tells `reachability` whether the server answered.
    void SetReachability(std::shared_ptr<HttpReachability> reachability) { reachability_ = std::move(reachability); }

    // The server address without a trailing slash.
    const std::string& BaseUrl() const { return options_.baseUrl; }

    // True when `url` is plain http to a host that is not a loopback name or address.
    static bool IsCleartextRemote(std::string_view url);

    // The longest answer body accepted on each kind of route, in bytes.
    static constexpr size_t kMaxSmallAnswer = 16 * 1024;        // sign-in, saves, events, files, errors
    static constexpr size_t kMaxFunctionAnswer = 256 * 1024;    // server functions, collections
    static constexpr size_t kMaxConfigAnswer = 1024 * 1024;     // the remote configuration
    static constexpr size_t kMaxItemsAnswer = 4 * 1024 * 1024;  // a player's items

    void Open() override;
    CloudSession SignIn(const std::optional<std::string>& token) override;
    VersionedItems LoadItems(const std::string& token, const std::optional<std::vector<std::string>>& keys) override;
    int64_t SaveItems(const std::string& token, const Json& items, std::optional<int64_t> baseVersion) override;
    Json LoadCollection(const std::string& token, const std::string& name) override;
    Json CallFunction(const std::string& token, const std::string& module, const std::string& function,
                      const Json& args) override;
    Json FetchRemoteConfig() override;
    void RecordEvents(const std::string& token, const Json& events) override;
    void SavePlayerFile(const std::string& token, const std::string& name, std::string_view bytes) override;

private:
    // Sends the request and returns the parsed JSON body of a 2xx response (null when empty).
    // An answer longer than maxAnswer bytes is refused unread.
    Json Exchange(CloudOperation operation, const std::string& method, const std::string& path,
                  const std::string& token, std::string body, const std::string& contentType, size_t maxAnswer);
    Json ExchangeJson(CloudOperation operation, const std::string& method, const std::string& path,
                      const std::string& token, const Json& body, size_t maxAnswer);

    HttpCloudOptions options_;
    HttpClient client_;
    std::shared_ptr<HttpReachability> reachability_;
};

}  // namespace orv::platform
