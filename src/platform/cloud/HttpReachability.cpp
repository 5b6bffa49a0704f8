/*
 * Probes the server on a worker thread and turns the outcomes into announcements. Refresh queues a
 * probe, whose result goes through Set, the same path that Note uses for cloud requests.
 */
#include "platform/cloud/HttpReachability.h"

#include "platform/cloud/HttpConnection.h"
#include "platform/http/HttpClient.h"

namespace orv::platform {

HttpReachability::HttpReachability(std::string baseUrl, std::chrono::milliseconds timeout)
    : url_(std::move(baseUrl) + "/healthz"), timeout_(timeout) {}

HttpReachability::~HttpReachability() = default;

void HttpReachability::Refresh() {
    // exchange returns the old value, so of several simultaneous callers one starts the probe.
    if (probing_.exchange(true)) return;
    // The worker is joined before the other members go, so the job may use them.
    worker_->Enqueue([this] {
        HttpClient client;
        const auto response =
            client.Send(HttpRequest{.method = "GET",
                                     .url = url_,
                                     .connectTimeout = timeout_,
                                     .totalTimeout = timeout_,
                                     .maxResponseBytes = HttpConnection::kMaxSmallAnswer});
        const bool answered = response.Received();
        // A 503 gives internet true and host false; no answer gives false for both.
        Set(answered, answered && response.status >= 200 && response.status < 300);
        probing_ = false;
    });
}

void HttpReachability::Set(bool internet, bool host) {
    const std::lock_guard lock(changing_);
    // The exchange yields the previous state, so a repeated result announces nothing.
    if (internet_.exchange(internet) != internet) Announce(Kind::InternetConnectivity, internet);
    if (host_.exchange(host) != host) Announce(Kind::HostReachability, host);
}

}  // namespace orv::platform
