/*
 * Adapts the telemetry uploader to the upload interface: both calls move their arguments on and
 * return the uploader's own task, so its result reaches the caller unchanged.
 */
#pragma once
#include "online/IObjectStoreUpload.h"
#include "telemetry/AWSUploader.h"

namespace orv {

// The object-store uploads through the telemetry's S3 uploader.
class ObjectStoreUpload : public IObjectStoreUpload {
public:
    explicit ObjectStoreUpload(AWSUploader& uploader) : uploader_(uploader) {}

    platform::Task<bool> UploadBytes(std::string bytes, PresignedUpload upload) override {
        return uploader_.UploadFileToAWS3(std::move(bytes), std::move(upload));
    }
    platform::Task<bool> UploadLogArchive(PresignedUpload upload) override {
        return uploader_.UploadLogs(std::move(upload));
    }

private:
    // Not owned; it must outlive this object.
    AWSUploader& uploader_;
};

}  // namespace orv
