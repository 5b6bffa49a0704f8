#pragma once
// A test double of an analytics sink (test-only header).
#include <string>
#include <vector>

#include "platform/sdk/EventSink.h"

namespace orv::platform {

// Keeps every event sent, in order.
struct RecordingEventSink : EventSink {
    std::vector<std::string> names;
    std::vector<Json> params;
    void Send(const std::string& name, Json p) override {
        names.push_back(name);
        params.push_back(std::move(p));
    }
    void Clear() {
        names.clear();
        params.clear();
    }
};

}  // namespace orv::platform
