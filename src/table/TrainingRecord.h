#pragma once
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "rules/GameMode.h"
#include "strategy/HoldCoach.h"

namespace orv {

// The coach's lifetime record, kept on the device in "TrainingRecord.json" of the data
// folder: per variant the holds graded, the best holds among them, the coins of expected
// value given away and how often each chart rule was missed. Written whole and atomically
// after every graded hold; a file that cannot be read is reported once and replaced by an
// empty record.
class TrainingRecord {
public:
    static constexpr const char* kFileName = "TrainingRecord.json";

    struct Variant {
        uint64_t graded = 0;
        uint64_t best = 0;
        double givenAway = 0.0;  // coins
        std::map<std::string, uint64_t> misses;  // by the name of the rule the best hold falls under
    };

    // Reads the file; without a path it lives in the data folder.
    explicit TrainingRecord(std::optional<std::filesystem::path> path = std::nullopt);

    // One graded hold at a bet of `betLevel` credits of `denomination` coins; `missedRule` is
    // the chart's rule of the best hold (empty when unknown), counted only for a mistake.
    void Add(GameMode mode, const HoldAdvice& advice, int32_t betLevel, uint64_t denomination,
             const std::string& missedRule);

    const std::map<GameMode, Variant>& Variants() const { return variants_; }
    const std::filesystem::path& Path() const { return path_; }

    // The record of the data folder, read on first use (and again for another folder).
    static TrainingRecord& Shared();

private:
    void Load();
    void Save() const;

    std::filesystem::path path_;
    std::map<GameMode, Variant> variants_;
};

}  // namespace orv
