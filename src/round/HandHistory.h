#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>

#include "round/HandRecord.h"

namespace orv {

// The hand history: one JSON line per finished round in "HandHistory.jsonl" of the data
// folder. It keeps the newest kMaxRounds rounds: lines are appended, and once kTrimSlack
// more have gathered the file is rewritten with the newest kMaxRounds, so a rewrite comes
// once per kTrimSlack rounds. Every append starts on a line boundary, even after a write
// that was cut short. Failures are logged and never reach the caller.
class HandHistory {
public:
    static constexpr const char* kFileName = "HandHistory.jsonl";
    static constexpr size_t kMaxRounds = 10000;
    static constexpr size_t kTrimSlack = 1000;

    // Without a path the file lives in the data folder.
    explicit HandHistory(std::optional<std::filesystem::path> path = std::nullopt);

    void Append(const HandRecord& record);
    const std::filesystem::path& Path() const { return path_; }

private:
    size_t CountLines() const;
    // The file's last byte is not a line end.
    bool EndsMidLine() const;
    void Trim();

    std::filesystem::path path_;
    std::optional<size_t> lines_;  // counted on the first append
    // This writer's last append went through whole, so the file ends a line.
    bool onLineBoundary_ = false;
};

}  // namespace orv
