#include "server/WinnersList.h"

#include "platform/json/JsonRead.h"

namespace orv::server {

using platform::Json;

namespace {

// `json` as it stands inside a JSON string: escaping works character by character, so the
// stored list is its parts escaped one by one.
std::string Escaped(const std::string& json) {
    const std::string quoted = Json(json).dump();
    return quoted.substr(1, quoted.size() - 2);
}

}  // namespace

Json WinnersList::Events(const Json& stored) {
    if (!stored.is_string()) return Json::array();
    auto parsed = platform::ParseJson(stored.get<std::string>());
    if (!parsed || !parsed->is_object()) return Json::array();
    auto list = parsed->find("WinnerList");
    if (list == parsed->end() || !list->is_array()) return Json::array();
    return *list;
}

void WinnersList::Add(ItemStore& jackpot, const std::optional<std::string>& stored, const Json& winner, int64_t now) {
    std::lock_guard lock(mutex_);
    if (!stored || stored_.empty() || *stored != stored_) {
        events_.clear();
        for (const Json& event : Events(stored ? ItemStore::Parse(kKey, *stored) : Json())) {
            events_.push_back(Escaped(event.dump()));
        }
    }
    events_.insert(events_.begin(), Escaped(winner.dump()));
    if (events_.size() > kMaxWinners) events_.resize(kMaxWinners);
    std::string text = "\"" + Escaped(R"({"WinnerList":[)");
    for (size_t i = 0; i < events_.size(); ++i) text += (i == 0 ? "" : ",") + events_[i];
    text += Escaped("]}") + "\"";
    // Kept before it is stored: should the write fail, the next claim finds another stored text.
    stored_ = text;
    jackpot.PutText(kKey, text, now);
}

}  // namespace orv::server
