#pragma once
#include <cstdint>
#include <string>

#include "server/Database.h"

namespace orv::server {

// Sign-ins per player and UTC day, for the console: the game signs in once per launch, so
// each is the start of one of its sessions. Kept as long as the analytics events.
class SignInLog {
public:
    // Creates the table when missing (inside the schema's transaction).
    static void CreateTable(Database& db);
    // Counts one sign-in of `playerId` at `now` (its own statement; no transaction needed).
    static void Record(Database& db, const std::string& playerId, int64_t now);
    // Deletes the counts of the days before `firstKeptDay` (days since 1970-01-01).
    static void Trim(Database& db, int64_t firstKeptDay);
};

}  // namespace orv::server
