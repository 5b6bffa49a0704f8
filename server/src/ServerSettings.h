#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace orv::server {

// Limits of the HTTP transport. Each has a built-in value; 0 switches a rate off. The
// settings-file member is the lower-case name without the prefix ("max_connections").
struct HttpLimits {
    int maxConnections = 16384;              // ORVANTA_MAX_CONNECTIONS, "max_connections"
    int maxConnectionsPerAddress = 1024;     // ORVANTA_MAX_CONNECTIONS_PER_ADDRESS
    int requestTimeoutSeconds = 10;          // ORVANTA_REQUEST_TIMEOUT_SECONDS: one whole request
    int idleTimeoutSeconds = 60;             // ORVANTA_IDLE_TIMEOUT_SECONDS: keep-alive between requests
    int maxHeaderBytes = 16 * 1024;          // ORVANTA_MAX_HEADER_BYTES: request line and headers
    int maxHeaderCount = 100;                // ORVANTA_MAX_HEADER_COUNT
    int playerRequestsPerSecond = 10;        // ORVANTA_PLAYER_REQUESTS_PER_SECOND, per token
    int playerRequestBurst = 50;             // ORVANTA_PLAYER_REQUEST_BURST
    int signInsPerMinute = 60;               // ORVANTA_SIGN_INS_PER_MINUTE, per address
    int adminFailuresBeforeBackoff = 5;      // ORVANTA_ADMIN_FAILURES_BEFORE_BACKOFF, per address
    int threads = 0;                         // ORVANTA_HTTP_THREADS: 0 is one per core
    int storageThreads = 16;                 // ORVANTA_STORAGE_THREADS: for reads, as many for writes
    int bodyMemoryMiB = 256;                 // ORVANTA_BODY_MEMORY_MIB: announced bodies read at once
    int bodyMemoryPerAddressMiB = 16;        // ORVANTA_BODY_MEMORY_PER_ADDRESS_MIB: one address's share
    int answerMemoryMiB = 256;               // ORVANTA_ANSWER_MEMORY_MIB: answers being written at once
    int answerMemoryPerAddressMiB = 32;      // ORVANTA_ANSWER_MEMORY_PER_ADDRESS_MIB: one address's share

    // The built-in values with those of the environment variables above.
    static HttpLimits FromEnvironment();
    // `base` with every limit present in the JSON settings file replaced (a whole number,
    // or a string of digits); throws std::runtime_error like ServerSettings::MergeFile.
    static HttpLimits MergeFile(HttpLimits base, const std::filesystem::path& file);
};

// Secrets and credentials of a running service. None has a built-in value: an empty
// setting switches its feature off (admin routes, offerwall callback, signed uploads).
struct ServerSettings {
    std::string adminToken;             // ORVANTA_ADMIN_TOKEN, "admin_token"
    std::string offerwallSecret;        // ORVANTA_OFFERWALL_SECRET, "offerwall_secret"
    std::string uploadAccessKeyId;      // ORVANTA_UPLOAD_ACCESS_KEY_ID, "upload_access_key_id"
    std::string uploadSecretAccessKey;  // ORVANTA_UPLOAD_SECRET_ACCESS_KEY, "upload_secret_access_key"
    // ORVANTA_JACKPOT_SEED_KEY, "jackpot_seed_key": signs the round seeds of jackpot claims
    std::string jackpotSeedKey{};
    // ORVANTA_METRICS_TOKEN, "metrics_token": a bearer token for GET /metrics besides the admin token
    std::string metricsToken = {};
    std::string uploadBucket{};         // ORVANTA_UPLOAD_BUCKET, "upload_bucket": the log bucket uploads are signed for

    // Limits and rules with defaults (a whole number; in the file a number or its text).
    uint64_t maxItemBytes = 1024 * 1024;  // ORVANTA_MAX_ITEM_BYTES, "max_item_bytes": keys and values of a player
    uint64_t maxFileBytes = 4 * 1024 * 1024;  // ORVANTA_MAX_FILE_BYTES, "max_file_bytes": a player's files
    uint64_t maxFiles = 16;                   // ORVANTA_MAX_FILES, "max_files": files per player
    // ORVANTA_JACKPOT_CLAIM_INTERVAL, "jackpot_claim_interval": seconds between one player's jackpot claims
    uint64_t jackpotClaimInterval = 600;
    // ORVANTA_ACCEPT_LOWER_SERVER_VALUES, "accept_lower_server_values" (1 or 0): a player's save
    // may move "LastRewardTime" and "TotalJackpotWin" back (the debug menu's bonus-timer reset).
    uint64_t acceptLowerServerValues = 0;
    // Analytics events. A player's events of one UTC day (0: no quota); a batch beyond what is
    // left of the day is refused whole.
    uint64_t eventsPerPlayerDay = 20000;             // ORVANTA_EVENTS_PER_PLAYER_DAY, "events_per_player_day"
    uint64_t eventBytesPerPlayerDay = 4 * 1024 * 1024;  // ORVANTA_EVENT_BYTES_PER_PLAYER_DAY: names and params
    // Stored events are deleted in the background once older (0: kept by age) or beyond the
    // newest maxStoredEvents (0: no count bound).
    uint64_t eventRetentionDays = 90;          // ORVANTA_EVENT_RETENTION_DAYS, "event_retention_days"
    uint64_t maxStoredEvents = 10'000'000;     // ORVANTA_MAX_STORED_EVENTS, "max_stored_events"
    // ORVANTA_JACKPOT_SEEDS_PER_HOUR, "jackpot_seeds_per_hour": round seeds one player is given per hour
    uint64_t jackpotSeedsPerHour = 720;
    // ORVANTA_JACKPOT_DEBUG_DEALS, "jackpot_debug_deals" (1 or 0): a jackpot claim may carry a
    // tester's stacked cards (a test build's server only).
    uint64_t jackpotDebugDeals = 0;
    // ORVANTA_ADMIN_SESSION_HOURS, "admin_session_hours": how long an operator's console log-in lasts
    uint64_t adminSessionHours = 8;

    // Values from the environment variables above.
    static ServerSettings FromEnvironment();
    // `base` with every member present in the JSON settings file replaced; throws
    // std::runtime_error when the file cannot be read, is not a JSON object of strings
    // (numbers also for the limits) or holds an unusable limit. The environment's limits
    // throw the same way.
    static ServerSettings MergeFile(ServerSettings base, const std::filesystem::path& file);
};

}  // namespace orv::server
