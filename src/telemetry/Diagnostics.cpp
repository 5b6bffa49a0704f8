/*
 * Owns the telemetry objects and wires them together in two steps: logging, the uploader and crash
 * handling at construction, the cloud-backed sinks and handlers in ConnectServices. The reporting
 * classes keep plain pointers to sinks owned here, so the destructor has to detach them.
 */
#include "telemetry/Diagnostics.h"

#include "platform/cloud/CloudService.h"
#include "platform/sdk/CloudAttributionSdk.h"
#include "platform/sdk/CloudEventSink.h"
#include "platform/sdk/CrashReporter.h"
#include "platform/sdk/DesktopPushMessaging.h"
#include "telemetry/AWSUploader.h"
#include "telemetry/AnalyticsEventLogger.h"
#include "telemetry/AttributionHandler.h"
#include "telemetry/CoinCreditReport.h"
#include "telemetry/OrvLogger.h"
#include "telemetry/PushMessagingHandler.h"

namespace orv {

Diagnostics::Diagnostics(std::filesystem::path dataDirectory)
    : dataDirectory_(std::move(dataDirectory)),
      logger_(std::make_unique<OrvLogger>(dataDirectory_)),
      uploader_(std::make_unique<AWSUploader>()) {
    platform::CrashReporter::Install(dataDirectory_);
}

Diagnostics::~Diagnostics() {
    if (serviceSink_) {
        // Runs before the members are destroyed, so no static pointer is left to a dead sink.
        // Skipped if nothing was connected.
        AnalyticsEventLogger::SetSinks(nullptr, nullptr);
        CoinCreditReport::SetSink(nullptr);
    }
    platform::CrashReporter::Uninstall();
}

void Diagnostics::ConnectServices(platform::CloudService& cloud) {
    // A second call would replace, and so destroy, sinks that are still in use.
    if (serviceSink_) return;
    serviceSink_ = std::make_unique<platform::CloudEventSink>(cloud, "");
    messagingSink_ = std::make_unique<platform::CloudEventSink>(cloud, "push:");
    attributionSink_ = std::make_unique<platform::CloudEventSink>(cloud, "attribution:");
    attributionSdk_ = std::make_unique<platform::CloudAttributionSdk>(*attributionSink_);
    messaging_ = std::make_unique<platform::DesktopPushMessaging>();
    // The id is looked up when asked for, not now, since connecting comes before sign-in.
    attribution_ = std::make_unique<AttributionHandler>(*attributionSdk_, [&cloud] { return cloud.PlayerId(); });
    push_ = std::make_unique<PushMessagingHandler>(*messaging_, *attributionSdk_);
    AnalyticsEventLogger::SetSinks(serviceSink_.get(), messagingSink_.get());
    CoinCreditReport::SetSink(serviceSink_.get());
}

platform::Task<size_t> Diagnostics::SendCrashReports(platform::CloudService& cloud) {
    return platform::CrashReporter::SendPendingReports(cloud, dataDirectory_);
}

}  // namespace orv
