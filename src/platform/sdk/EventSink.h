#pragma once
#include <string>

#include "platform/json/Json.h"

namespace orv::platform {

// Where analytics events go: a named event with typed parameters (a JSON object). Sends are
// fire-and-forget; nothing is reported back.
class EventSink {
public:
    virtual ~EventSink() = default;
    virtual void Send(const std::string& name, Json params) = 0;
};

}  // namespace orv::platform
