#include "platform/cloud/HttpConnection.h"

#include <algorithm>
#include <cctype>

#include "platform/cloud/CloudException.h"
#include "platform/log/Log.h"

namespace orv::platform {

namespace {

// The member `name` of a response object; an unreadable response otherwise.
Json Member(const Json& response, const char* name) {
    // Also catches the null that Exchange returns for an empty body, so a call that needs a result
    // fails instead of reading from null.
    if (!response.is_object() || !response.contains(name)) {
        throw CloudException(CloudFailureKind::Other, std::string("Cloud response lacks \"") + name + "\"");
    }
    return response.at(name);
}

// The "version" member of an items response; 0 when the server reports none.
int64_t Version(const Json& response) {
    if (!response.is_object() || !response.contains("version")) return 0;
    const Json& version = response.at("version");
    // A version that is present but not an integer, such as "7" or 7.5, is an error and not 0, so
    // it cannot pass for a missing version.
    if (!version.is_number_integer()) throw CloudException(CloudFailureKind::Other, "Unreadable items version");
    return version.get<int64_t>();
}

// Ids and tokens travel in headers and logs: 1 to 256 printable ASCII characters.
bool PlainToken(const Json& value) {
    if (!value.is_string()) return false;
    const auto& text = value.get_ref<const std::string&>();
    return !text.empty() && text.size() <= 256 &&
           std::all_of(text.begin(), text.end(), [](char c) { return c > 0x20 && c < 0x7F; });
}

// Prefers the server's own text: {"error":{"message":"Busy"}} gives "Busy", while any other body
// with status 503 gives "HTTP status 503".
std::string ErrorMessage(const HttpResponse& response) {
    const auto json = ParseJson(response.body);
    if (json && json->is_object() && json->contains("error")) {
        const auto& error = json->at("error");
        if (error.is_object() && error.contains("message") && error.at("message").is_string()) {
            return error.at("message").get<std::string>();
        }
    }
    return "HTTP status " + std::to_string(response.status);
}

}  // namespace

// Request paths begin with a slash, so trailing ones are dropped from the base; one ending in "//"
// loses both. An empty base stays empty and is rejected by Open.
HttpConnection::HttpConnection(HttpCloudOptions options) : options_(std::move(options)) {
    while (!options_.baseUrl.empty() && options_.baseUrl.back() == '/') options_.baseUrl.pop_back();
}

void HttpConnection::Open() {
    if (!options_.baseUrl.starts_with("http://") && !options_.baseUrl.starts_with("https://")) {
        throw CloudException(CloudFailureKind::Other, "Not an http(s) cloud address: " + options_.baseUrl);
    }
    if (IsCleartextRemote(options_.baseUrl)) {
        const std::string problem = "Plain http to " + options_.baseUrl + " sends the session token unencrypted";
        if (!options_.allowCleartextRemote) throw CloudException(CloudFailureKind::Other, problem + "; use https");
        Log::Warning("[HttpConnection] " + problem);
    }
}

bool HttpConnection::IsCleartextRemote(std::string_view url) {
    constexpr std::string_view kScheme = "http://";
    if (url.size() < kScheme.size()) return false;
    std::string lowered(url);
    std::transform(lowered.begin(), lowered.end(), lowered.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (!lowered.starts_with(kScheme)) return false;
    std::string_view authority = std::string_view(lowered).substr(kScheme.size());
    authority = authority.substr(0, authority.find_first_of("/?#"));
    if (const size_t at = authority.rfind('@'); at != std::string_view::npos) authority.remove_prefix(at + 1);
    std::string_view host = authority;
    if (host.starts_with('[')) {
        host = host.substr(1, host.find(']') == std::string_view::npos ? host.size() : host.find(']') - 1);
    } else {
        host = host.substr(0, host.find(':'));
    }
    const bool loopback = host == "localhost" || host.ends_with(".localhost") || host == "::1" ||
                          (host.starts_with("127.") &&
                           host.find_first_not_of("0123456789.") == std::string_view::npos);
    return !loopback;
}

Json HttpConnection::Exchange(CloudOperation operation, const std::string& method, const std::string& path,
                              const std::string& token, std::string body, const std::string& contentType,
                              size_t maxAnswer) {
    HttpRequest request{.method = method,
                        .url = options_.baseUrl + path,
                        .body = std::move(body),
                        .connectTimeout = options_.connectTimeout,
                        .totalTimeout = options_.totalTimeout,
                        .maxResponseBytes = maxAnswer};
    request.headers.emplace_back("Accept", "application/json");
    if (!contentType.empty()) request.headers.emplace_back("Content-Type", contentType);
    if (!token.empty()) request.headers.emplace_back("Authorization", "Bearer " + token);

    const auto response = client_.Send(request);
    if (reachability_) {
        if (response.Received() || response.error == HttpError::TooLarge) reachability_->Note(true);
        else if (response.error != HttpError::Other) reachability_->Note(false);
    }
    switch (response.error) {
        case HttpError::None: break;
        case HttpError::ConnectFailed:
            throw CloudException::NoConnection("Cannot reach the cloud service: " + response.errorMessage);
        case HttpError::Timeout: throw CloudException::TimedOut("Cloud request timed out: " + response.errorMessage);
        case HttpError::TooLarge:
            throw CloudException(CloudFailureKind::Other,
                                 "Cloud answer to " + method + " " + path + " refused: " + response.errorMessage);
        case HttpError::Other:
            throw CloudException(CloudFailureKind::Request, "Cloud request failed: " + response.errorMessage);
    }
    if (response.status < 200 || response.status >= 300) {
        throw CloudException::Refused(operation, static_cast<int>(response.status), ErrorMessage(response));
    }
    if (response.body.empty()) return nullptr;
    auto json = ParseJson(response.body);
    if (!json) throw CloudException(CloudFailureKind::Other, "Unreadable cloud response to " + method + " " + path);
    return std::move(*json);
}

Json HttpConnection::ExchangeJson(CloudOperation operation, const std::string& method, const std::string& path,
                                  const std::string& token, const Json& body, size_t maxAnswer) {
    return Exchange(operation, method, path, token, body.dump(), "application/json", maxAnswer);
}

CloudSession HttpConnection::SignIn(const std::optional<std::string>& token) {
    Json body = Json::object();
    if (token) body["token"] = *token;
    const auto response = ExchangeJson(CloudOperation::SignIn, "POST", "/v1/auth/anonymous", "", body, kMaxSmallAnswer);
    const auto playerId = Member(response, "playerId");
    const auto newToken = Member(response, "token");
    if (!PlainToken(playerId) || !PlainToken(newToken)) {
        throw CloudException(CloudFailureKind::Other, "Unreadable sign-in response");
    }
    return CloudSession{playerId.get<std::string>(), newToken.get<std::string>()};
}

VersionedItems HttpConnection::LoadItems(const std::string& token,
                                         const std::optional<std::vector<std::string>>& keys) {
    std::string path = "/v1/player/items";
    if (keys) {
        path += "?keys=";
        for (size_t i = 0; i < keys->size(); ++i) {
            if (i > 0) path += ',';
            path += HttpClient::Escape((*keys)[i]);
        }
    }
    const auto response = Exchange(CloudOperation::Storage, "GET", path, token, "", "", kMaxItemsAnswer);
    return VersionedItems{Member(response, "items"), Version(response)};
}

int64_t HttpConnection::SaveItems(const std::string& token, const Json& items, std::optional<int64_t> baseVersion) {
    Json body{{"items", items}};
    if (baseVersion) body["baseVersion"] = *baseVersion;
    return Version(ExchangeJson(CloudOperation::Storage, "PUT", "/v1/player/items", token, body, kMaxSmallAnswer));
}

Json HttpConnection::LoadCollection(const std::string& token, const std::string& name) {
    return Member(Exchange(CloudOperation::Storage, "GET", "/v1/collections/" + HttpClient::Escape(name), token, "", "",
                           kMaxFunctionAnswer),
                  "items");
}

Json HttpConnection::CallFunction(const std::string& token, const std::string& module, const std::string& function,
                                  const Json& args) {
    const auto path = "/v1/functions/" + HttpClient::Escape(module) + "/" + HttpClient::Escape(function);
    return Member(ExchangeJson(CloudOperation::Function, "POST", path, token, Json{{"args", args}}, kMaxFunctionAnswer),
                  "result");
}

Json HttpConnection::FetchRemoteConfig() {
    return Exchange(CloudOperation::Other, "GET", "/v1/remote-config", "", "", "", kMaxConfigAnswer);
}

void HttpConnection::RecordEvents(const std::string& token, const Json& events) {
    ExchangeJson(CloudOperation::Other, "POST", "/v1/analytics/events", token, Json{{"events", events}},
                 kMaxSmallAnswer);
}

void HttpConnection::SavePlayerFile(const std::string& token, const std::string& name, std::string_view bytes) {
    Exchange(CloudOperation::Storage, "PUT", "/v1/player/files/" + HttpClient::Escape(name), token,
             std::string(bytes), "application/octet-stream", kMaxSmallAnswer);
}

}  // namespace orv::platform
