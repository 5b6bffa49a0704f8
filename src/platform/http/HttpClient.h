#pragma once
#include <chrono>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace orv::platform {

struct HttpRequest {
    std::string method = "GET";
    std::string url;
    std::vector<std::pair<std::string, std::string>> headers{};
    std::string body{};
    std::chrono::milliseconds connectTimeout{5000};
    // Whole request, connection included.
    std::chrono::milliseconds totalTimeout{20000};
    // A longer answer body is abandoned as HttpError::TooLarge.
    size_t maxResponseBytes = size_t{1} << 20;
};

enum class HttpError {
    None,
    // Refused, unreachable or unresolvable host.
    ConnectFailed,
    Timeout,
    // The answer's body is longer than the request's maxResponseBytes.
    TooLarge,
    Other,
};

struct HttpResponse {
    // The server's status code; 0 when no response arrived.
    long status = 0;
    std::string body{};
    HttpError error = HttpError::None;
    std::string errorMessage;

    bool Received() const { return error == HttpError::None; }
};

// A blocking HTTP(S) client over libcurl. One instance keeps its connections alive between
// requests; it is not thread-safe, so give each thread its own. Redirects are not followed
// and only http and https URLs are accepted.
class HttpClient {
public:
    HttpClient();
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // Sends the request and waits for the whole response; transport failures are reported
    // in the response, never thrown.
    HttpResponse Send(const HttpRequest& request);

    // `text` percent-encoded for a URL path segment or query value.
    static std::string Escape(std::string_view text);

private:
    struct Handle;
    std::unique_ptr<Handle> handle_;
};

}  // namespace orv::platform
