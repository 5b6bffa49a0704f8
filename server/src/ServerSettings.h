#pragma once
#include <filesystem>
#include <optional>
#include <string>

namespace orv::server {

// Secrets and credentials of a running service. None has a built-in value: an empty
// setting switches its feature off (admin routes, offerwall callback, upload credentials).
struct ServerSettings {
    std::string adminToken;             // ORVANTA_ADMIN_TOKEN, "admin_token"
    std::string offerwallSecret;        // ORVANTA_OFFERWALL_SECRET, "offerwall_secret"
    std::string uploadAccessKeyId;      // ORVANTA_UPLOAD_ACCESS_KEY_ID, "upload_access_key_id"
    std::string uploadSecretAccessKey;  // ORVANTA_UPLOAD_SECRET_ACCESS_KEY, "upload_secret_access_key"

    // Values from the environment variables above.
    static ServerSettings FromEnvironment();
    // `base` with every member present in the JSON settings file replaced; throws
    // std::runtime_error when the file cannot be read or is not a JSON object of strings.
    static ServerSettings MergeFile(ServerSettings base, const std::filesystem::path& file);
};

}  // namespace orv::server
