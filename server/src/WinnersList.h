#pragma once
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/json/Json.h"
#include "server/ItemStore.h"

namespace orv::server {

// The shared "Jackpot" record's "WinnersList": a JSON string holding the text
// {"WinnerList": [event, ...]}, newest first, at most kMaxWinners events. The list this
// process stored last is kept with each event's stored text, so a claim parses and writes
// out the whole list only when something else (another process, a commit that failed)
// changed the stored one since; the stored text is the same either way.
class WinnersList {
public:
    static constexpr const char* kKey = "WinnersList";
    static constexpr size_t kMaxWinners = 50;

    // The winner events of a stored "WinnersList" value; empty when missing or damaged.
    static platform::Json Events(const platform::Json& stored);

    // In a write transaction that holds the shared record: puts `winner` in front of the
    // list of `jackpot`, whose stored text is `stored` (nothing when missing), keeping the
    // newest kMaxWinners.
    void Add(ItemStore& jackpot, const std::optional<std::string>& stored, const platform::Json& winner, int64_t now);

private:
    std::mutex mutex_;
    std::string stored_;               // the stored value's text this process wrote last
    std::vector<std::string> events_;  // its events as they stand in it, newest first
};

}  // namespace orv::server
