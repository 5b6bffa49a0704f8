/*
 * Performs one blocking HTTP request per Send through libcurl and returns the outcome as a value.
 * Send attaches the client's share to a fresh easy handle, copies the request into options, and
 * lets AppendBody fill the response body while the transfer runs. Afterwards it sorts the result
 * into too large, transport error or received. Only the share, with its cached connections and
 * lookups, outlives a call.
 */
#include "platform/http/HttpClient.h"

#include <mutex>

#include <curl/curl.h>

namespace orv::platform {

namespace {

// libcurl wants its global setup done before other use; call_once also makes a second thread wait
// until the first has finished it.
void GlobalInit() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// Refers to the response's string, which must outlive the transfer. The flag is needed because
// curl reports a refused chunk as a plain write error.
struct BodySink {
    std::string& body;
    size_t limit;
    bool overflowed = false;
};

// Appends to the body up to its limit; beyond it the transfer is abandoned.
size_t AppendBody(char* data, size_t size, size_t count, void* target) {
    auto& sink = *static_cast<BodySink*>(target);
    const size_t bytes = size * count;
    // Compares with the room left, which cannot wrap because the body never exceeds the limit.
    // With a limit of 10 and 8 bytes held, 2 more fit and 3 are refused. Returning less than was
    // offered makes curl abort.
    if (bytes > sink.limit - sink.body.size()) {
        sink.overflowed = true;
        return 0;
    }
    sink.body.append(data, bytes);
    return bytes;
}

HttpError Classify(CURLcode code) {
    switch (code) {
        case CURLE_OK: return HttpError::None;
        case CURLE_COULDNT_CONNECT:
        case CURLE_COULDNT_RESOLVE_HOST:
        case CURLE_COULDNT_RESOLVE_PROXY: return HttpError::ConnectFailed;
        case CURLE_OPERATION_TIMEDOUT: return HttpError::Timeout;
        default: return HttpError::Other;
    }
}

// curl keeps a pointer to the list rather than a copy, so this must stay alive throughout the
// transfer.
struct HeaderList {
    curl_slist* list = nullptr;
    ~HeaderList() { curl_slist_free_all(list); }
};

struct EasyHandle {
    CURL* curl = curl_easy_init();
    ~EasyHandle() {
        if (curl) curl_easy_cleanup(curl);
    }
};

}  // namespace

// Each request gets an easy handle of its own: libcurl keeps the previous response's last
// header in a reused handle, and a response that opens with a folded header line then
// unfolds into that freed header. Connections and name lookups stay cached in the share.
struct HttpClient::Handle {
    CURLSH* share = nullptr;
};

HttpClient::HttpClient() : handle_(std::make_unique<Handle>()) {
    GlobalInit();
    // A failed creation is not reported here; Send checks for it. No lock callbacks are set on the
    // share, so two threads must not use it at once.
    handle_->share = curl_share_init();
    if (handle_->share) {
        curl_share_setopt(handle_->share, CURLSHOPT_SHARE, CURL_LOCK_DATA_CONNECT);
        curl_share_setopt(handle_->share, CURLSHOPT_SHARE, CURL_LOCK_DATA_DNS);
    }
}

HttpClient::~HttpClient() {
    if (handle_->share) curl_share_cleanup(handle_->share);
}

HttpResponse HttpClient::Send(const HttpRequest& request) {
    HttpResponse response;
    const EasyHandle easy;
    CURL* curl = easy.curl;
    if (!curl || !handle_->share) {
        response.error = HttpError::Other;
        response.errorMessage = "HTTP client could not be created";
        return response;
    }
    curl_easy_setopt(curl, CURLOPT_SHARE, handle_->share);
    char errorText[CURL_ERROR_SIZE] = {};
    HeaderList headers;
    for (const auto& [name, value] : request.headers) {
        headers.list = curl_slist_append(headers.list, (name + ": " + value).c_str());
    }
    // Without this curl sends "Expect: 100-continue" for larger bodies and waits for the reply.
    headers.list = curl_slist_append(headers.list, "Expect:");

    curl_easy_setopt(curl, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    // Keeps curl from using signals, which act on the whole process, for its timeouts.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorText);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(request.connectTimeout.count()));
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(request.totalTimeout.count()));
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers.list);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, AppendBody);
    BodySink sink{response.body, request.maxResponseBytes};
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &sink);
    // Stops early when the announced length is already too big; AppendBody catches answers that
    // announce none.
    curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(request.maxResponseBytes));
    if (request.method == "GET") {
        curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
    } else if (request.method == "HEAD") {
        curl_easy_setopt(curl, CURLOPT_NOBODY, 1L);
    } else {
        // The custom name replaces the POST that setting a body would imply. The explicit size
        // lets the body hold NUL bytes, and curl reads it in place without copying.
        curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, request.method.c_str());
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, request.body.data());
    }

    const CURLcode code = curl_easy_perform(curl);
    response.error = Classify(code);
    // Tested before the general failure, since both cases would otherwise come out as
    // HttpError::Other.
    if (sink.overflowed || code == CURLE_FILESIZE_EXCEEDED) {
        response.error = HttpError::TooLarge;
        response.errorMessage = "answer longer than " + std::to_string(request.maxResponseBytes) + " bytes";
        response.body.clear();
        return response;
    }
    if (code != CURLE_OK) {
        response.errorMessage = errorText[0] ? errorText : curl_easy_strerror(code);
        response.body.clear();
        return response;
    }
    // Read only after a complete transfer, so a request that timed out midway keeps status 0.
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &response.status);
    return response;
}

std::string HttpClient::Escape(std::string_view text) {
    GlobalInit();
    char* escaped = curl_easy_escape(nullptr, text.data(), static_cast<int>(text.size()));
    if (!escaped) return {};
    std::string result(escaped);
    curl_free(escaped);
    return result;
}

}  // namespace orv::platform
