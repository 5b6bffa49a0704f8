#include "platform/cloud/HttpReachability.h"

#include "platform/cloud/HttpConnection.h"
#include "platform/http/HttpClient.h"

namespace orv::platform {

HttpReachability::HttpReachability(std::string baseUrl, std::chrono::milliseconds timeout)
    : url_(std::move(baseUrl) + "/healthz"), timeout_(timeout) {}

HttpReachability::~HttpReachability() = default;

void HttpReachability::Refresh() {
    if (state_->probing.exchange(true)) return;
    worker_->Enqueue([state = state_, url = url_, timeout = timeout_] {
        HttpClient client;
        const auto response =
            client.Send(HttpRequest{.method = "GET",
                                     .url = url,
                                     .connectTimeout = timeout,
                                     .totalTimeout = timeout,
                                     .maxResponseBytes = HttpConnection::kMaxSmallAnswer});
        state->reachable = response.Received() && response.status >= 200 && response.status < 300;
        state->probing = false;
    });
}

}  // namespace orv::platform
