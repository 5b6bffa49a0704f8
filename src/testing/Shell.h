#pragma once
#include <string>

namespace orv::testing {

// Runs a command line through /bin/sh for tests that drive outside tools (unzip, node).
class Shell {
public:
    struct Result {
        // Standard output (standard error is discarded).
        std::string output;
        // The exit status; -1 when the command could not run or did not exit normally.
        int status = -1;
    };
    static Result Run(const std::string& command);
    // `text` quoted for the shell as one word.
    static std::string Quote(const std::string& text);
};

}  // namespace orv::testing
