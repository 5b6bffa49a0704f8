#pragma once
#include "platform/native/ProcessRunner.h"

namespace orv::platform {

// posix_spawnp with the argument vector as given; a started child is reaped by a detached
// thread, so it may outlive the call (a mail client keeps running). Run reads the child's
// output through a pipe until it ends.
class PosixProcessRunner : public ProcessRunner {
public:
    bool Exists(const std::string& program) const override;
    bool Start(const std::vector<std::string>& arguments) override;
    ProcessResult Run(const std::vector<std::string>& arguments) override;
};

}  // namespace orv::platform
