/*
 * Joins an HTTP connection to a reachability record that both share: ordinary requests update it
 * through the connection, and probes refresh it.
 */
#include "platform/cloud/HttpCloud.h"

namespace orv::platform {

HttpCloud::HttpCloud(Preferences& preferences, HttpCloudOptions options)
    : HttpCloud(preferences, std::make_shared<HttpConnection>(std::move(options))) {}

HttpCloud::HttpCloud(Preferences& preferences, const std::shared_ptr<HttpConnection>& connection)
    : CloudService(connection, preferences, "CloudSession." + connection->BaseUrl()),
      reachability_(std::make_shared<HttpReachability>(connection->BaseUrl())) {
    // Attached before the first probe, so requests report to the same record from the start.
    connection->SetReachability(reachability_);
    reachability_->Refresh();
}

HttpCloud::~HttpCloud() = default;

}  // namespace orv::platform
