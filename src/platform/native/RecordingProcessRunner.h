#pragma once
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/native/ProcessRunner.h"

namespace orv::platform {

// Records every start and run instead of running anything; the programs in `installed`
// exist. A run of an installed program answers with its entry in `results`, else exit code 0.
class RecordingProcessRunner : public ProcessRunner {
public:
    bool Exists(const std::string& program) const override { return installed.contains(program); }
    bool Start(const std::vector<std::string>& arguments) override {
        started.push_back(arguments);
        return !arguments.empty() && Exists(arguments[0]);
    }
    ProcessResult Run(const std::vector<std::string>& arguments) override {
        ran.push_back(arguments);
        if (arguments.empty() || !Exists(arguments[0])) return {-1, "cannot start"};
        const auto found = results.find(arguments[0]);
        return found == results.end() ? ProcessResult{0, {}} : found->second;
    }

    std::set<std::string> installed;
    std::vector<std::vector<std::string>> started;
    std::map<std::string, ProcessResult> results;
    std::vector<std::vector<std::string>> ran;
};

}  // namespace orv::platform
