/*
 * Adapts the upload interface to the telemetry uploader by moving the by-value strings on and
 * returning the uploader's own task, so success or failure reaches the caller unchanged.
 */
#pragma once
#include "online/IObjectStoreUpload.h"
#include "telemetry/AWSUploader.h"

namespace orv {

// The object-store uploads through the telemetry's S3 uploader.
class ObjectStoreUpload : public IObjectStoreUpload {
public:
    // Takes no ownership: the uploader must outlive this object.
    explicit ObjectStoreUpload(AWSUploader& uploader) : uploader_(uploader) {}

    platform::Task<bool> UploadBytes(std::string bytes, std::string fileName, std::string extension,
                                     std::string accessKeyId, std::string secretAccessKey) override {
        return uploader_.UploadFileToAWS3(std::move(bytes), std::move(fileName), std::move(extension),
                                          std::move(accessKeyId), std::move(secretAccessKey));
    }
    // Carries no bytes, only the name and credentials; the uploader supplies the archive's
    // content.
    platform::Task<bool> UploadLogArchive(std::string fileName, std::string extension, std::string accessKeyId,
                                          std::string secretAccessKey) override {
        return uploader_.UploadLogs(std::move(fileName), std::move(extension), std::move(accessKeyId),
                                    std::move(secretAccessKey));
    }

private:
    AWSUploader& uploader_;
};

}  // namespace orv
