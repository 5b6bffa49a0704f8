#include "ServerSettings.h"

#include <array>
#include <charconv>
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

struct Limit {
    const char* environment;
    const char* fileKey;
    uint64_t ServerSettings::*member;
};

constexpr std::array<Limit, 5> kLimits{{
    {"ORVANTA_MAX_ITEM_BYTES", "max_item_bytes", &ServerSettings::maxItemBytes},
    {"ORVANTA_MAX_FILE_BYTES", "max_file_bytes", &ServerSettings::maxFileBytes},
    {"ORVANTA_MAX_FILES", "max_files", &ServerSettings::maxFiles},
    {"ORVANTA_JACKPOT_CLAIM_INTERVAL", "jackpot_claim_interval", &ServerSettings::jackpotClaimInterval},
    {"ORVANTA_ACCEPT_LOWER_SERVER_VALUES", "accept_lower_server_values", &ServerSettings::acceptLowerServerValues},
}};

uint64_t ParseLimit(const std::string& text, const char* name) {
    uint64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
        throw std::runtime_error(std::string("setting '") + name + "' must be a whole number");
    }
    return value;
}

}  // namespace

ServerSettings ServerSettings::FromEnvironment() {
    ServerSettings settings;
    for (const auto& entry : kEntries) {
        if (const char* value = std::getenv(entry.environment)) settings.*entry.member = value;
    }
    for (const auto& limit : kLimits) {
        if (const char* value = std::getenv(limit.environment)) {
            settings.*limit.member = ParseLimit(value, limit.environment);
        }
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
    for (const auto& limit : kLimits) {
        auto found = document->find(limit.fileKey);
        if (found == document->end()) continue;
        if (found->is_number_unsigned()) {
            base.*limit.member = found->get<uint64_t>();
        } else if (found->is_string()) {
            base.*limit.member = ParseLimit(found->get<std::string>(), limit.fileKey);
        } else {
            throw std::runtime_error(std::string("setting '") + limit.fileKey + "' must be a whole number");
        }
    }
    return base;
}

}  // namespace orv::server
