#pragma once
#include <cstddef>
#include <filesystem>
#include <memory>

#include "platform/runtime/Task.h"

namespace orv {

namespace platform {
class CloudService;
class CloudEventSink;
class CloudAttributionSdk;
class DesktopPushMessaging;
}  // namespace platform

class AWSUploader;
class AttributionHandler;
class OrvLogger;
class PushMessagingHandler;

// What the app creates once at start for logging, crash reports, analytics and uploads:
//
//     Diagnostics diagnostics(dataDirectory);      // daily log files, crash handlers
//     diagnostics.ConnectServices(cloud);          // analytics sinks, attribution, push
//     diagnostics.Push().Initialize();             // start-up step 3
//     ... after sign-in:
//     diagnostics.Attribution().Init();
//     Start(diagnostics.SendCrashReports(cloud), "crash reports");
//
// Main thread; it outlives the tasks it hands out and the cloud service outlives it.
class Diagnostics {
public:
    // Starts the logger on "Logs" in `dataDirectory` and installs the crash reporter (a crash
    // of the previous run is logged and kept for SendCrashReports).
    explicit Diagnostics(std::filesystem::path dataDirectory);
    ~Diagnostics();
    Diagnostics(const Diagnostics&) = delete;
    Diagnostics& operator=(const Diagnostics&) = delete;

    // The analytics facade's two sinks, the device's coin credits and the attribution SDK
    // report to `cloud`'s analytics events (sink 2 and attribution with the name prefixes
    // "push:" and "attribution:");
    // creates the attribution and push-messaging handlers. Once.
    void ConnectServices(platform::CloudService& cloud);

    OrvLogger& Logger() { return *logger_; }
    AWSUploader& Uploader() { return *uploader_; }
    // After ConnectServices.
    AttributionHandler& Attribution() { return *attribution_; }
    PushMessagingHandler& Push() { return *push_; }

    // Stores the crash reports of earlier runs in the player's cloud files (signed in).
    platform::Task<size_t> SendCrashReports(platform::CloudService& cloud);

private:
    std::filesystem::path dataDirectory_;
    std::unique_ptr<OrvLogger> logger_;
    std::unique_ptr<AWSUploader> uploader_;
    std::unique_ptr<platform::CloudEventSink> serviceSink_;
    std::unique_ptr<platform::CloudEventSink> messagingSink_;
    std::unique_ptr<platform::CloudEventSink> attributionSink_;
    std::unique_ptr<platform::CloudAttributionSdk> attributionSdk_;
    std::unique_ptr<platform::DesktopPushMessaging> messaging_;
    std::unique_ptr<AttributionHandler> attribution_;
    std::unique_ptr<PushMessagingHandler> push_;
};

}  // namespace orv
