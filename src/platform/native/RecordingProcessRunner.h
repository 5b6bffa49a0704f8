#pragma once
#include <set>
#include <string>
#include <vector>

#include "platform/native/ProcessRunner.h"

namespace orv::platform {

// Records every start instead of running anything; the programs in `installed` exist.
class RecordingProcessRunner : public ProcessRunner {
public:
    bool Exists(const std::string& program) const override { return installed.contains(program); }
    bool Start(const std::vector<std::string>& arguments) override {
        started.push_back(arguments);
        return !arguments.empty() && Exists(arguments[0]);
    }

    std::set<std::string> installed;
    std::vector<std::vector<std::string>> started;
};

}  // namespace orv::platform
