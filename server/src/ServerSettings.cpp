/*
 * Fills ServerSettings and HttpLimits from environment variables and from a JSON settings file.
 * Tables pair a variable name and a file key with a pointer to the member they set, and the
 * loaders walk those tables, so a new setting needs a member and a row but no new code.
 * FromEnvironment starts from the built-in values, and MergeFile lays a file over whatever it is
 * given; passing the first result to the second makes the file win. Text values go through the
 * same strict parser from either source, and an unusable one throws std::runtime_error naming the
 * setting.
 */
#include "server/ServerSettings.h"

#include <array>
#include <charconv>
#include <cstdlib>
#include <stdexcept>

#include "platform/files/Assets.h"
#include "platform/json/Json.h"

namespace orv::server {

namespace {

// One text setting. The member pointer is applied to a settings object as
// `settings.*entry.member`, which lets one loop fill different members.
struct Entry {
    const char* environment;
    const char* fileKey;
    std::string ServerSettings::*member;
};

// The count must match the rows: too small does not compile, and too large leaves a zeroed row
// whose null name would be passed to getenv.
constexpr std::array<Entry, 7> kEntries{{
    {"ORVANTA_ADMIN_TOKEN", "admin_token", &ServerSettings::adminToken},
    {"ORVANTA_OFFERWALL_SECRET", "offerwall_secret", &ServerSettings::offerwallSecret},
    {"ORVANTA_UPLOAD_ACCESS_KEY_ID", "upload_access_key_id", &ServerSettings::uploadAccessKeyId},
    {"ORVANTA_UPLOAD_SECRET_ACCESS_KEY", "upload_secret_access_key", &ServerSettings::uploadSecretAccessKey},
    {"ORVANTA_JACKPOT_SEED_KEY", "jackpot_seed_key", &ServerSettings::jackpotSeedKey},
    {"ORVANTA_METRICS_TOKEN", "metrics_token", &ServerSettings::metricsToken},
    {"ORVANTA_UPLOAD_BUCKET", "upload_bucket", &ServerSettings::uploadBucket},
}};

// Like Entry, but for the numeric members, which need parsing. The on/off settings are here as
// well, as 0 or 1.
struct Limit {
    const char* environment;
    const char* fileKey;
    uint64_t ServerSettings::*member;
};

constexpr std::array<Limit, 12> kLimits{{
    {"ORVANTA_MAX_ITEM_BYTES", "max_item_bytes", &ServerSettings::maxItemBytes},
    {"ORVANTA_MAX_FILE_BYTES", "max_file_bytes", &ServerSettings::maxFileBytes},
    {"ORVANTA_MAX_FILES", "max_files", &ServerSettings::maxFiles},
    {"ORVANTA_JACKPOT_CLAIM_INTERVAL", "jackpot_claim_interval", &ServerSettings::jackpotClaimInterval},
    {"ORVANTA_ACCEPT_LOWER_SERVER_VALUES", "accept_lower_server_values", &ServerSettings::acceptLowerServerValues},
    {"ORVANTA_EVENTS_PER_PLAYER_DAY", "events_per_player_day", &ServerSettings::eventsPerPlayerDay},
    {"ORVANTA_EVENT_BYTES_PER_PLAYER_DAY", "event_bytes_per_player_day", &ServerSettings::eventBytesPerPlayerDay},
    {"ORVANTA_EVENT_RETENTION_DAYS", "event_retention_days", &ServerSettings::eventRetentionDays},
    {"ORVANTA_MAX_STORED_EVENTS", "max_stored_events", &ServerSettings::maxStoredEvents},
    {"ORVANTA_JACKPOT_SEEDS_PER_HOUR", "jackpot_seeds_per_hour", &ServerSettings::jackpotSeedsPerHour},
    {"ORVANTA_JACKPOT_DEBUG_DEALS", "jackpot_debug_deals", &ServerSettings::jackpotDebugDeals},
    {"ORVANTA_ADMIN_SESSION_HOURS", "admin_session_hours", &ServerSettings::adminSessionHours},
}};

// Accepts decimal digits and nothing else. `name` is only for the error text: the variable name or
// the file key, depending on where the value came from.
uint64_t ParseLimit(const std::string& text, const char* name) {
    uint64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops quietly at the first character it cannot use, so the end is compared too:
    // "12k" parses as 12 but stops at "k" and is refused. A sign or leading space fails at once
    // for an unsigned type, and a number beyond 64 bits reports an error.
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
        throw std::runtime_error(std::string("setting '") + name + "' must be a whole number");
    }
    return value;
}

// Kept apart from Limit because these members are int and belong to HttpLimits, so they need
// another pointer type and a range check.
struct HttpLimit {
    const char* environment;
    const char* fileKey;
    int HttpLimits::*member;
};

constexpr std::array<HttpLimit, 16> kHttpLimits{{
    {"ORVANTA_MAX_CONNECTIONS", "max_connections", &HttpLimits::maxConnections},
    {"ORVANTA_MAX_CONNECTIONS_PER_ADDRESS", "max_connections_per_address", &HttpLimits::maxConnectionsPerAddress},
    {"ORVANTA_REQUEST_TIMEOUT_SECONDS", "request_timeout_seconds", &HttpLimits::requestTimeoutSeconds},
    {"ORVANTA_IDLE_TIMEOUT_SECONDS", "idle_timeout_seconds", &HttpLimits::idleTimeoutSeconds},
    {"ORVANTA_MAX_HEADER_BYTES", "max_header_bytes", &HttpLimits::maxHeaderBytes},
    {"ORVANTA_MAX_HEADER_COUNT", "max_header_count", &HttpLimits::maxHeaderCount},
    {"ORVANTA_PLAYER_REQUESTS_PER_SECOND", "player_requests_per_second", &HttpLimits::playerRequestsPerSecond},
    {"ORVANTA_PLAYER_REQUEST_BURST", "player_request_burst", &HttpLimits::playerRequestBurst},
    {"ORVANTA_SIGN_INS_PER_MINUTE", "sign_ins_per_minute", &HttpLimits::signInsPerMinute},
    {"ORVANTA_ADMIN_FAILURES_BEFORE_BACKOFF", "admin_failures_before_backoff",
     &HttpLimits::adminFailuresBeforeBackoff},
    {"ORVANTA_HTTP_THREADS", "http_threads", &HttpLimits::threads},
    {"ORVANTA_STORAGE_THREADS", "storage_threads", &HttpLimits::storageThreads},
    {"ORVANTA_BODY_MEMORY_MIB", "body_memory_mib", &HttpLimits::bodyMemoryMiB},
    {"ORVANTA_BODY_MEMORY_PER_ADDRESS_MIB", "body_memory_per_address_mib", &HttpLimits::bodyMemoryPerAddressMiB},
    {"ORVANTA_ANSWER_MEMORY_MIB", "answer_memory_mib", &HttpLimits::answerMemoryMiB},
    {"ORVANTA_ANSWER_MEMORY_PER_ADDRESS_MIB", "answer_memory_per_address_mib", &HttpLimits::answerMemoryPerAddressMiB},
}};

// Parses as 64 bits first, so that a large number is refused instead of wrapping when narrowed. 0
// passes.
int ParseHttpLimit(const std::string& text, const char* name) {
    const uint64_t value = ParseLimit(text, name);
    // One billion is below the largest 32-bit int, 2147483647, so the cast that follows keeps the
    // value.
    if (value > 1'000'000'000) throw std::runtime_error(std::string("setting '") + name + "' is too large");
    return static_cast<int>(value);
}

// Returns a JSON object or throws, so callers can look up keys without checking the type of the
// document.
platform::Json ReadSettingsFile(const std::filesystem::path& file) {
    auto text = platform::ReadFileText(file);
    if (!text) throw std::runtime_error("cannot read settings file " + file.string());
    auto document = platform::ParseJson(*text);
    // Valid JSON of another kind, such as [1], is refused here as well.
    if (!document || !document->is_object()) {
        throw std::runtime_error("settings file " + file.string() + " is not a JSON object");
    }
    // Moves the value out of the optional, which avoids copying the whole document.
    return *std::move(document);
}

}  // namespace

// An unset variable leaves the built-in value. The first limit that does not parse throws, and no
// settings are returned.
ServerSettings ServerSettings::FromEnvironment() {
    ServerSettings settings;
    for (const auto& entry : kEntries) {
        // A variable that is set but empty counts as present and gives an empty string; for the
        // limits below, an empty value is an error.
        if (const char* value = std::getenv(entry.environment)) settings.*entry.member = value;
    }
    for (const auto& limit : kLimits) {
        if (const char* value = std::getenv(limit.environment)) {
            settings.*limit.member = ParseLimit(value, limit.environment);
        }
    }
    return settings;
}

// `base` is a copy, so when a later key throws, the caller's settings are unchanged. Keys that are
// in no table are ignored, which lets one file hold both these settings and the HTTP limits.
ServerSettings ServerSettings::MergeFile(ServerSettings base, const std::filesystem::path& file) {
    const platform::Json document = ReadSettingsFile(file);
    for (const auto& entry : kEntries) {
        auto found = document.find(entry.fileKey);
        if (found == document.end()) continue;
        // A key with any other type, null included, is an error and not treated as absent.
        if (!found->is_string()) {
            throw std::runtime_error(std::string("setting '") + entry.fileKey + "' must be a string");
        }
        base.*entry.member = found->get<std::string>();
    }
    for (const auto& limit : kLimits) {
        auto found = document.find(limit.fileKey);
        if (found == document.end()) continue;
        // Whole numbers from 0 up are stored as unsigned. -1 and 1.5 are not, so they fall through
        // to the error below.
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

// The environment step for the transport limits, with the narrower range of ParseHttpLimit.
HttpLimits HttpLimits::FromEnvironment() {
    HttpLimits limits;
    for (const auto& limit : kHttpLimits) {
        if (const char* value = std::getenv(limit.environment)) {
            limits.*limit.member = ParseHttpLimit(value, limit.environment);
        }
    }
    return limits;
}

// Reads the file on its own, independently of ServerSettings::MergeFile, and skips the keys that
// belong there.
HttpLimits HttpLimits::MergeFile(HttpLimits base, const std::filesystem::path& file) {
    const platform::Json document = ReadSettingsFile(file);
    for (const auto& limit : kHttpLimits) {
        auto found = document.find(limit.fileKey);
        if (found == document.end()) continue;
        // Turns both accepted forms into text so that one parser applies the range check: 20
        // becomes "20" and "3" stays as it is. Other types, such as 2.5 or true, become an empty
        // string, which ParseLimit refuses.
        const std::string text = found->is_number_unsigned() ? found->dump()
                                 : found->is_string()         ? found->get<std::string>()
                                                              : std::string();
        base.*limit.member = ParseHttpLimit(text, limit.fileKey);
    }
    return base;
}

}  // namespace orv::server
