#pragma once
#include "platform/sdk/ProcessRunner.h"

namespace orv::platform {

// posix_spawnp with an argument vector: standard input from /dev/null, standard output and
// error captured through one pipe.
class SpawnProcessRunner : public ProcessRunner {
public:
    ProcessResult Run(const std::string& program, const std::vector<std::string>& arguments) override;
};

}  // namespace orv::platform
