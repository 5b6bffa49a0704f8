#pragma once
#include <string>
#include <vector>

namespace orv::platform {

struct ProcessResult {
    // The exit status; -1 when the program could not be started or did not exit normally.
    int exitCode = -1;
    // Standard output and standard error together.
    std::string output;

    bool Succeeded() const { return exitCode == 0; }
};

// Starts desktop helper programs. Every argument reaches the program as one argument of
// its own: nothing goes through a shell.
class ProcessRunner {
public:
    virtual ~ProcessRunner() = default;

    // Whether `program` is an executable file: a path, or a name found on PATH.
    virtual bool Exists(const std::string& program) const = 0;
    // Starts `arguments[0]` (looked up on PATH) with the others as its arguments and does
    // not wait for it. False (logged) when it could not be started.
    virtual bool Start(const std::vector<std::string>& arguments) = 0;
    // Runs `arguments[0]` (looked up on PATH) with the others as its arguments and waits for
    // it, standard input empty. May be called from any thread.
    virtual ProcessResult Run(const std::vector<std::string>& arguments) = 0;

    // The implementation the game uses: the POSIX one unless SetShared replaced it.
    static ProcessRunner& Shared();
    // nullptr restores the POSIX runner.
    static void SetShared(ProcessRunner* runner);
};

}  // namespace orv::platform
