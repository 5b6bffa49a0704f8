#pragma once
#include <memory>

#include "platform/cloud/CloudService.h"
#include "platform/cloud/HttpConnection.h"
#include "platform/cloud/HttpReachability.h"

namespace orv::platform {

// The game-services platform on an orvanta-cloud server, over HTTP. Each server address
// keeps its own session token in the preferences. Reachability is the server's answer to a
// short probe, first sent at construction.
class HttpCloud : public CloudService {
public:
    HttpCloud(Preferences& preferences, HttpCloudOptions options);
    ~HttpCloud() override;

    bool IsReachable() const override { return reachability_->LastKnown(); }
    void RefreshReachability() override { reachability_->Refresh(); }
    Reachability* ReachabilityKit() override { return reachability_.get(); }

private:
    HttpCloud(Preferences& preferences, const std::shared_ptr<HttpConnection>& connection);

    std::shared_ptr<HttpReachability> reachability_;
};

}  // namespace orv::platform
