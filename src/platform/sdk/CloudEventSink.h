#pragma once
#include <string>

#include "platform/sdk/EventSink.h"

namespace orv::platform {

class CloudService;

// Sends events to the cloud service's analytics store, each name prefixed with `prefix`, so
// the desktop stand-ins of the SDK sinks ("push:", "attribution:") land beside the service's
// own events and an operator tells the streams apart. Failures (not signed in, offline) drop
// the event silently, as the SDKs' own buffering would. Needs a running Runtime; the service
// must outlive the sink's sends.
class CloudEventSink : public EventSink {
public:
    CloudEventSink(CloudService& cloud, std::string prefix);
    void Send(const std::string& name, Json params) override;

private:
    CloudService& cloud_;
    std::string prefix_;
};

}  // namespace orv::platform
