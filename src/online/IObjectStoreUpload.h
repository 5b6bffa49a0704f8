#pragma once
#include <string>

#include "platform/runtime/Task.h"

namespace orv {

// Uploads to the log bucket of the object store with the credentials the backend hands out,
// under the key FILENAME-UNIXTIME.EXTENSION. Each task finishes with true only when the
// store accepted the object.
class IObjectStoreUpload {
public:
    virtual ~IObjectStoreUpload() = default;

    virtual platform::Task<bool> UploadBytes(std::string bytes, std::string fileName, std::string extension,
                                             std::string accessKeyId, std::string secretAccessKey) = 0;
    // The zipped daily log files.
    virtual platform::Task<bool> UploadLogArchive(std::string fileName, std::string extension, std::string accessKeyId,
                                                  std::string secretAccessKey) = 0;
};

}  // namespace orv
