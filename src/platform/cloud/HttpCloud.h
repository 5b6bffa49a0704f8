#pragma once
#include <memory>

#include "platform/cloud/CloudService.h"
#include "platform/cloud/HttpConnection.h"

namespace orv::platform {

// The game-services platform on an orvanta-cloud server, over HTTP. Each server address
// keeps its own session token in the preferences.
class HttpCloud : public CloudService {
public:
    HttpCloud(Preferences& preferences, HttpCloudOptions options);
    ~HttpCloud() override;

private:
    HttpCloud(Preferences& preferences, const std::shared_ptr<HttpConnection>& connection);
};

}  // namespace orv::platform
