/*
 * Runs a program as a child process and gives its standard output to the caller by the line or as
 * a whole. The constructor forks and keeps the read end of a pipe. ReadLine and ReadAll share one
 * buffer, so bytes read past the end of a line are kept for the next call. Wait reaps the child
 * and remembers its status; the destructor stops a child that was not reaped that way.
 */
#include "testing/ChildProcess.h"

#include <csignal>
#include <thread>
#include <utility>

#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace orv::testing {

ChildProcess::ChildProcess(std::vector<std::string> args, const std::vector<int>& passed) {
    int fds[2];
    if (::pipe(fds) != 0) return;
    std::vector<char*> argv;
    for (auto& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    const pid_t parent = ::getpid();
    pid_ = ::fork();
    if (pid_ == 0) {
        ::prctl(PR_SET_PDEATHSIG, SIGTERM);
        // A parent that died before the prctl call triggers no signal, so a changed parent id is
        // the only sign of it.
        if (::getppid() != parent) ::_exit(1);
        ::dup2(fds[1], STDOUT_FILENO);
        ::close(fds[0]);
        ::close(fds[1]);
        // Copied above the targets first, so no target overwrites a descriptor still to pass.
        std::vector<int> copies;
        // With passed = {4, 3} the copies get numbers from 5 up and then land on 3 and 4. The
        // copies close on exec; the descriptors made by dup2 stay open for the program.
        for (const int fd : passed) copies.push_back(::fcntl(fd, F_DUPFD_CLOEXEC, 3 + static_cast<int>(passed.size())));
        for (size_t i = 0; i < copies.size(); ++i) ::dup2(copies[i], 3 + static_cast<int>(i));
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    ::close(fds[1]);
    if (pid_ < 0) {
        ::close(fds[0]);
        return;
    }
    out_ = fds[0];
}

ChildProcess::~ChildProcess() {
    if (pid_ > 0 && !waited_) {
        ::kill(pid_, SIGTERM);
        int status = 0;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (::waitpid(pid_, &status, WNOHANG) == 0) {
            if (std::chrono::steady_clock::now() >= deadline) {
                ::kill(pid_, SIGKILL);
                ::waitpid(pid_, &status, 0);
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }
    if (out_ >= 0) ::close(out_);
}

std::string ChildProcess::ReadLine(std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (out_ >= 0) {
        if (const auto end = pending_.find('\n'); end != std::string::npos) {
            std::string line = pending_.substr(0, end);
            pending_.erase(0, end + 1);
            return line;
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) break;
        pollfd ready{out_, POLLIN, 0};
        if (::poll(&ready, 1, static_cast<int>(left.count())) <= 0) continue;
        char buffer[256];
        const ssize_t count = ::read(out_, buffer, sizeof buffer);
        if (count <= 0) break;
        pending_.append(buffer, static_cast<size_t>(count));
    }
    // A partial line is handed out once; the rest of it comes with a later call.
    return std::exchange(pending_, {});
}

std::string ChildProcess::ReadAll() {
    std::string all = std::exchange(pending_, {});
    char buffer[4096];
    for (ssize_t count; out_ >= 0 && (count = ::read(out_, buffer, sizeof buffer)) > 0;)
        all.append(buffer, static_cast<size_t>(count));
    return all;
}

void ChildProcess::Signal(int signal) {
    if (pid_ > 0) ::kill(pid_, signal);
}

int ChildProcess::Wait() {
    // A reaped pid cannot be waited for again, so later calls get the stored status.
    if (pid_ <= 0 || waited_) return exitStatus_;
    int status = 0;
    ::waitpid(pid_, &status, 0);
    waited_ = true;
    exitStatus_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return exitStatus_;
}

}  // namespace orv::testing
