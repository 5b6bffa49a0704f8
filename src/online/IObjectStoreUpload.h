#pragma once
#include <string>

#include "platform/runtime/Task.h"

namespace orv {

// Uploads to the log bucket of the object store with the credentials the backend hands out.
// Each task finishes with true only when the store accepted the object.
class IObjectStoreUpload {
public:
    virtual ~IObjectStoreUpload() = default;

    // `bytes` as the object `fileName`.
    virtual platform::Task<bool> UploadBytes(std::string fileName, std::string bytes, std::string accessKeyId,
                                             std::string secretAccessKey) = 0;
    // The zipped daily log files as the object `fileName`.
    virtual platform::Task<bool> UploadLogArchive(std::string fileName, std::string accessKeyId,
                                                  std::string secretAccessKey) = 0;
};

}  // namespace orv
