#pragma once
#include <string>
#include <vector>

namespace orv::platform {

struct ProcessResult {
    // The program's exit status; -1 when it could not be started or did not exit normally.
    int exitCode = -1;
    // Standard output and standard error together.
    std::string output;

    bool Succeeded() const { return exitCode == 0; }
};

// Runs a helper program and waits for it. Each argument reaches the program as one argv
// entry, exactly as given: no shell, no word splitting, no expansion.
class ProcessRunner {
public:
    virtual ~ProcessRunner() = default;

    // `program` is looked up on PATH unless it contains a slash. May be called from any thread.
    virtual ProcessResult Run(const std::string& program, const std::vector<std::string>& arguments) = 0;
};

}  // namespace orv::platform
