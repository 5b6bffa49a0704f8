/*
 * Turns each event into a task of its own on the current runtime, so Send returns without waiting
 * for the store.
 */
#include "platform/sdk/CloudEventSink.h"

#include "platform/cloud/CloudService.h"
#include "platform/runtime/Task.h"

namespace orv::platform {

namespace {

Task<void> Record(CloudService* cloud, std::string name, Json params) {
    try {
        auto record = cloud->RecordEvent(std::move(name), std::move(params));
        co_await std::move(record);
    } catch (const CloudException&) {
    }
}

}  // namespace

CloudEventSink::CloudEventSink(CloudService& cloud, std::string prefix) : cloud_(cloud), prefix_(std::move(prefix)) {}

void CloudEventSink::Send(const std::string& name, Json params) {
    if (!cloud_.IsCollectingData()) return;
    // Record owns its name and parameters, because it can outlast this call while the store
    // answers.
    Start(Record(&cloud_, prefix_ + name, std::move(params)), "analytics event " + prefix_ + name);
}

}  // namespace orv::platform
