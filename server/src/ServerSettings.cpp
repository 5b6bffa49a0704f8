#include "ServerSettings.h"

#include <array>
#include <cstdlib>
#include <stdexcept>

#include "platform/files/Assets.h"
#include "platform/json/Json.h"

namespace orv::server {

namespace {

struct Entry {
    const char* environment;
    const char* fileKey;
    std::string ServerSettings::*member;
};

constexpr std::array<Entry, 4> kEntries{{
    {"ORVANTA_ADMIN_TOKEN", "admin_token", &ServerSettings::adminToken},
    {"ORVANTA_OFFERWALL_SECRET", "offerwall_secret", &ServerSettings::offerwallSecret},
    {"ORVANTA_UPLOAD_ACCESS_KEY_ID", "upload_access_key_id", &ServerSettings::uploadAccessKeyId},
    {"ORVANTA_UPLOAD_SECRET_ACCESS_KEY", "upload_secret_access_key", &ServerSettings::uploadSecretAccessKey},
}};

}  // namespace

ServerSettings ServerSettings::FromEnvironment() {
    ServerSettings settings;
    for (const auto& entry : kEntries) {
        if (const char* value = std::getenv(entry.environment)) settings.*entry.member = value;
    }
    return settings;
}

ServerSettings ServerSettings::MergeFile(ServerSettings base, const std::filesystem::path& file) {
    auto text = platform::ReadFileText(file);
    if (!text) throw std::runtime_error("cannot read settings file " + file.string());
    auto document = platform::ParseJson(*text);
    if (!document || !document->is_object()) {
        throw std::runtime_error("settings file " + file.string() + " is not a JSON object");
    }
    for (const auto& entry : kEntries) {
        auto found = document->find(entry.fileKey);
        if (found == document->end()) continue;
        if (!found->is_string()) {
            throw std::runtime_error(std::string("setting '") + entry.fileKey + "' must be a string");
        }
        base.*entry.member = found->get<std::string>();
    }
    return base;
}

}  // namespace orv::server
