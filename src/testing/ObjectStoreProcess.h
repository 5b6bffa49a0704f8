#pragma once
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "testing/ChildProcess.h"

namespace orv::testing {

// A local S3-compatible object store for tests: s3rver on Node.js, installed from
// tools/s3rver/package-lock.json into `installDir`, keeping one bucket's objects under
// `storeDir`. It checks signature version 2 with the access key and secret kCredential.
class ObjectStoreProcess {
public:
    static constexpr const char* kCredential = "S3RVER";

    ObjectStoreProcess(std::filesystem::path installDir, std::filesystem::path storeDir, std::string bucket);

    // Why no store can run here (Node.js is missing); empty when one can.
    static std::string Unavailable();
    // Installs and starts the store; empty on success, else what went wrong.
    std::string Start();
    // "http://127.0.0.1:PORT" once started.
    const std::string& Endpoint() const { return endpoint_; }
    // The bytes stored under `key`, or nothing.
    std::optional<std::string> Object(const std::string& key) const;

private:
    std::filesystem::path installDir_;
    std::filesystem::path storeDir_;
    std::string bucket_;
    std::string endpoint_;
    std::unique_ptr<ChildProcess> process_;
};

}  // namespace orv::testing
