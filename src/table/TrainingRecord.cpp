/*
 * Keeps the coach's statistics in memory and mirrors them to one JSON file. The constructor loads
 * the file, Add changes one variant's numbers and saves the whole record again, and Shared hands
 * out the instance that belongs to the current data folder. Loading is all or nothing: a single
 * bad entry leaves the record empty.
 */
#include "table/TrainingRecord.h"

#include <cmath>
#include <memory>
#include <system_error>

#include "platform/files/AtomicFile.h"
#include "platform/files/Assets.h"
#include "platform/files/DataDirectory.h"
#include "platform/json/Json.h"
#include "platform/log/Log.h"
#include "rules/EnumExtensions.h"

namespace orv {

using platform::Json;
using platform::Log;

namespace {

// A file with another version number counts as damaged, so raising this drops the records already
// stored.
constexpr int kVersion = 1;

std::unique_ptr<TrainingRecord>& SharedSlot() {
    static std::unique_ptr<TrainingRecord> record;
    return record;
}

// Refuses negative numbers, fractions, text and null, and leaves `out` as it was.
bool Count(const Json& value, uint64_t& out) {
    if (!value.is_number_unsigned()) return false;
    out = value.get<uint64_t>();
    return true;
}

}  // namespace

TrainingRecord::TrainingRecord(std::optional<std::filesystem::path> path)
    : path_(path ? *path : platform::DataDirectory::Get() / kFileName) {
    Load();
}

void TrainingRecord::Load() {
    std::error_code error;
    // A missing file is the normal first start, so it gives an empty record without a warning.
    if (!std::filesystem::exists(path_, error)) return;
    const std::optional<std::string> text = platform::ReadFileText(path_);
    const std::optional<Json> json = text ? platform::ParseJson(*text) : std::nullopt;
    // Filled apart from variants_ so that a file found bad halfway leaves nothing behind.
    std::map<GameMode, Variant> read;
    bool sound = json && json->is_object() && json->value("version", 0) == kVersion && json->contains("variants") &&
                 (*json)["variants"].is_object();
    if (sound) {
        for (const auto& [name, entry] : (*json)["variants"].items()) {
            const std::optional<GameMode> mode = EnumExtensions::ParseGameMode(name);
            Variant v;
            // A missing key becomes a null value, which fails its check like a wrong type does.
            // The test of best against graded needs both counts read first.
            sound = mode && entry.is_object() && Count(entry.value("graded", Json()), v.graded) &&
                    Count(entry.value("best", Json()), v.best) && v.best <= v.graded &&
                    entry.value("givenAway", Json()).is_number() && entry.value("misses", Json()).is_object();
            if (!sound) break;
            v.givenAway = entry["givenAway"].get<double>();
            sound = std::isfinite(v.givenAway) && v.givenAway >= 0;
            for (const auto& [rule, misses] : entry["misses"].items()) {
                sound = sound && Count(misses, v.misses[rule]);
            }
            if (!sound) break;
            read[*mode] = std::move(v);
        }
    }
    if (!sound) {
        Log::Warning("[TrainingRecord] " + path_.string() + " is damaged; it is replaced by an empty record");
        // The damaged file stays on disk until the next Add saves over it.
        return;
    }
    variants_ = std::move(read);
}

void TrainingRecord::Save() const {
    Json variants = Json::object();
    for (const auto& [mode, v] : variants_) {
        Json misses = Json::object();
        for (const auto& [rule, count] : v.misses) misses[rule] = count;
        variants[EnumExtensions::GetName(mode)] = {
            {"graded", v.graded}, {"best", v.best}, {"givenAway", v.givenAway}, {"misses", misses}};
    }
    const Json document = {{"version", kVersion}, {"variants", variants}};
    try {
        platform::AtomicFile::Write(path_, document.dump(1));
    } catch (const std::exception& e) {
        // A failed write is only logged. The numbers stay in memory, and the next Add tries again
        // with the full record.
        Log::Error(std::string("[TrainingRecord] cannot write: ") + e.what());
    }
}

void TrainingRecord::Add(GameMode mode, const HoldAdvice& advice, int32_t betLevel, uint64_t denomination,
                         const std::string& missedRule) {
    // The first hold of a variant creates its entry with zero counts.
    Variant& v = variants_[mode];
    ++v.graded;
    if (!advice.Mistake()) {
        ++v.best;
    } else {
        v.givenAway += advice.CoinsGivenAway(betLevel, denomination);
        if (!missedRule.empty()) ++v.misses[missedRule];
    }
    Save();
}

TrainingRecord& TrainingRecord::Shared() {
    // Replacing the record destroys the old one, so a reference from an earlier call must not be
    // kept across a change of folder.
    std::unique_ptr<TrainingRecord>& record = SharedSlot();
    // A new data folder (tests, another player's folder) has its own record.
    if (!record || record->Path() != platform::DataDirectory::Get() / kFileName) record = std::make_unique<TrainingRecord>();
    return *record;
}

}  // namespace orv
