#pragma once
#include <cstdint>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <string>

namespace orv::platform {

// The device's key/value preferences: a small JSON file of string values that never leaves
// the device. Changes stay in memory until Save(), which replaces the file atomically
// (temporary file, flush, rename), so a crash during a save keeps the previous file; the
// file is readable by its owner only.
// A missing file is an empty store; an unreadable one is logged and treated as empty.
// Thread-safe.
class Preferences {
public:
    explicit Preferences(std::filesystem::path file);

    // "preferences.json" in the data folder.
    static std::filesystem::path DefaultPath();
    // The store at DefaultPath(), opened on first use.
    static Preferences& Shared();

    const std::filesystem::path& File() const { return file_; }

    std::string GetString(const std::string& key, const std::string& fallback = {}) const;
    void SetString(const std::string& key, const std::string& value);
    // The value parsed as a decimal integer; `fallback` when missing or not a number.
    int32_t GetInt(const std::string& key, int32_t fallback = 0) const;
    void SetInt(const std::string& key, int32_t value);
    bool HasKey(const std::string& key) const;
    void DeleteKey(const std::string& key);
    // Writes the store to its file; false (with a log line) when the file cannot be written.
    bool Save();

private:
    std::filesystem::path file_;
    mutable std::mutex mutex_;
    std::map<std::string, std::string> values_;
};

}  // namespace orv::platform
