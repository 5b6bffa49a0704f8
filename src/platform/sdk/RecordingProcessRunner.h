#pragma once
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "platform/sdk/ProcessRunner.h"

namespace orv::platform {

// Records every command line instead of running it. A program answers with the result set
// for it in `results` (by program name), else with exit code 0 and no output.
class RecordingProcessRunner : public ProcessRunner {
public:
    using CommandLine = std::vector<std::string>;  // the program, then its arguments

    ProcessResult Run(const std::string& program, const std::vector<std::string>& arguments) override {
        std::lock_guard lock(mutex_);
        CommandLine line{program};
        line.insert(line.end(), arguments.begin(), arguments.end());
        commands_.push_back(std::move(line));
        const auto found = results.find(program);
        return found == results.end() ? ProcessResult{0, {}} : found->second;
    }

    std::vector<CommandLine> Commands() const {
        std::lock_guard lock(mutex_);
        return commands_;
    }
    void Clear() {
        std::lock_guard lock(mutex_);
        commands_.clear();
    }

    // Set before the runner is used.
    std::map<std::string, ProcessResult> results;

private:
    mutable std::mutex mutex_;
    std::vector<CommandLine> commands_;
};

}  // namespace orv::platform
