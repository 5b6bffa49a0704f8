#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "server/Database.h"

namespace orv::server {

// A console log-in: the cookie's random id and the CSRF token every form of the session carries.
struct AdminSession {
    std::string id;
    std::string csrf;
};

// The operators' console sessions, stored (so every process of one database knows them) by
// the SHA-256 of their ids: a copy of the database holds no usable session.
class AdminSessions {
public:
    static constexpr size_t kIdBytes = 32;

    static void CreateTable(Database& db);
    // A new session valid for `lifetime` seconds; expired sessions are deleted on the way.
    static AdminSession Create(Database& db, int64_t now, int64_t lifetime);
    // The session of cookie id `id` while it has not expired.
    static std::optional<AdminSession> Find(Database& db, const std::string& id, int64_t now);
    static void End(Database& db, const std::string& id);
};

}  // namespace orv::server
