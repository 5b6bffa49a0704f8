#pragma once
#include <string>

#include "platform/runtime/Task.h"
#include "telemetry/PresignedUpload.h"

namespace orv {

// Uploads to the log bucket of the object store with an upload the backend signed for one
// key. Each task finishes with true only when the store accepted the object.
class IObjectStoreUpload {
public:
    virtual ~IObjectStoreUpload() = default;

    virtual platform::Task<bool> UploadBytes(std::string bytes, PresignedUpload upload) = 0;
    // The zipped daily log files.
    virtual platform::Task<bool> UploadLogArchive(PresignedUpload upload) = 0;
};

}  // namespace orv
