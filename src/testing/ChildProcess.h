#pragma once
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include <sys/types.h>

namespace orv::testing {

// A program run by a test, its standard output read through a pipe. The child gets SIGTERM
// when the test process dies, so a crashed or killed test leaves no server behind. Destroying
// a child that was not waited for stops it (SIGTERM, then SIGKILL after five seconds).
class ChildProcess {
public:
    // `passed`: descriptors the child gets as 3, 4, ... in this order.
    explicit ChildProcess(std::vector<std::string> args, const std::vector<int>& passed = {});
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    bool Started() const { return pid_ > 0; }
    pid_t Pid() const { return pid_; }
    // The next line of output without its newline; what was read so far at end of output or
    // when `timeout` passes.
    std::string ReadLine(std::chrono::milliseconds timeout = std::chrono::seconds(10));
    // Everything up to the end of output.
    std::string ReadAll();
    void Signal(int signal);
    // The exit status; -1 when it did not exit normally.
    int Wait();

private:
    pid_t pid_ = -1;
    int out_ = -1;
    bool waited_ = false;
    int exitStatus_ = -1;
    std::string pending_;
};

}  // namespace orv::testing
