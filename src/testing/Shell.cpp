/*
 * Runs a command through popen and gathers its output and exit status, with a helper that quotes
 * arguments.
 */
#include "testing/Shell.h"

#include <cstdio>

#include <sys/wait.h>

namespace orv::testing {

Shell::Result Shell::Run(const std::string& command) {
    Result result;
    FILE* pipe = ::popen((command + " 2>/dev/null").c_str(), "r");
    if (pipe == nullptr) return result;
    char buffer[4096];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) result.output.append(buffer, n);
    // pclose waits for the command, so the output is read to its end first.
    const int status = ::pclose(pipe);
    result.status = status != -1 && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

std::string Shell::Quote(const std::string& text) {
    std::string quoted = "'";
    // Closes the quotes, adds an escaped quote and reopens them: it's becomes 'it'\''s'.
    for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

}  // namespace orv::testing
