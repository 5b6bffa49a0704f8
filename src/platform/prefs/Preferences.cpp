/*
 * Loads a JSON object of strings into a map once, at construction, and from then on serves reads
 * and edits from that map under a mutex. Integers are kept as decimal text and pass through the
 * string accessors, which do the locking for them. The disk is not touched again until Save, which
 * writes the whole map in one go.
 */
#include "platform/prefs/Preferences.h"

#include <charconv>
#include <system_error>

#include "platform/files/Assets.h"
#include "platform/files/AtomicFile.h"
#include "platform/files/DataDirectory.h"
#include "platform/json/Json.h"
#include "platform/log/Log.h"

namespace orv::platform {

namespace {

std::map<std::string, std::string> ReadStore(const std::filesystem::path& file) {
    std::map<std::string, std::string> values;
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) return values;
    const auto text = ReadFileText(file);
    const auto json = text ? ParseJson(*text) : std::nullopt;
    if (!json || !json->is_object()) {
        Log::Warning("[Preferences] Ignoring unreadable preferences file " + file.string());
        return values;
    }
    for (const auto& [key, value] : json->items()) {
        // Values of other types are skipped: {"a": 1} loads as if "a" were missing, and the next
        // Save writes the file without it.
        if (value.is_string()) values[key] = value.get<std::string>();
    }
    return values;
}

bool WriteStore(const std::filesystem::path& file, const std::string& text) {
    std::error_code ec;
    // The error code is not looked at, because a folder that could not be made shows up as a
    // failed write below.
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    try {
        // Owner-only: the store holds the session token.
        AtomicFile::Write(file, text, 0600);
        return true;
    } catch (const std::system_error&) {
        return false;
    }
}

}  // namespace

// file_ is declared before values_, so it is already set when ReadStore uses it.
Preferences::Preferences(std::filesystem::path file) : file_(std::move(file)), values_(ReadStore(file_)) {}

std::filesystem::path Preferences::DefaultPath() { return DataDirectory::Get() / "preferences.json"; }

Preferences& Preferences::Shared() {
    static Preferences shared(DefaultPath());
    return shared;
}

std::string Preferences::GetString(const std::string& key, const std::string& fallback) const {
    std::lock_guard lock(mutex_);
    const auto it = values_.find(key);
    return it == values_.end() ? fallback : it->second;
}

void Preferences::SetString(const std::string& key, const std::string& value) {
    std::lock_guard lock(mutex_);
    values_[key] = value;
}

int32_t Preferences::GetInt(const std::string& key, int32_t fallback) const {
    const std::string text = GetString(key);
    int32_t value = 0;
    // The whole text must be consumed: "12abc" stops at the 'a' and gives the fallback, as does
    // "2147483648", which is out of range.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return fallback;
    return value;
}

void Preferences::SetInt(const std::string& key, int32_t value) { SetString(key, std::to_string(value)); }

bool Preferences::HasKey(const std::string& key) const {
    std::lock_guard lock(mutex_);
    return values_.contains(key);
}

void Preferences::DeleteKey(const std::string& key) {
    std::lock_guard lock(mutex_);
    values_.erase(key);
}

// The lock is held through the write, so edits from other threads wait until the file is done.
bool Preferences::Save() {
    std::lock_guard lock(mutex_);
    if (WriteStore(file_, Json(values_).dump(2))) return true;
    Log::Error("[Preferences] Cannot write " + file_.string());
    return false;
}

}  // namespace orv::platform
