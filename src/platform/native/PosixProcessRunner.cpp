/*
 * Looks up and launches programs through posix_spawnp, passing arguments as a vector so that no
 * shell interprets them. Start returns once the child is launched and leaves a background thread
 * to collect it. Run captures standard output and standard error together through a pipe, then
 * waits for the exit status.
 */
#include "platform/native/PosixProcessRunner.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <thread>

#include "platform/log/Log.h"

extern char** environ;

namespace orv::platform {

namespace {

// Closes a descriptor when it goes out of scope.
struct Descriptor {
    int fd = -1;
    ~Descriptor() {
        if (fd >= 0) ::close(fd);
    }
};

bool IsExecutable(const std::filesystem::path& path) {
    // The error_code overload reports a missing or unreadable path as false instead of throwing.
    // The regular-file test matters because folders usually carry execute permission too.
    std::error_code error;
    return std::filesystem::is_regular_file(path, error) && ::access(path.c_str(), X_OK) == 0;
}

}  // namespace

bool PosixProcessRunner::Exists(const std::string& program) const {
    if (program.empty()) return false;
    // As in a shell, a name containing a slash is used as a path and PATH is not searched.
    if (program.find('/') != std::string::npos) return IsExecutable(program);
    const char* path = std::getenv("PATH");
    std::string folders = path ? path : "/usr/bin:/bin";
    size_t start = 0;
    // For "/usr/bin:/bin" the pieces are 0 to 8 and 9 to 13; start then becomes 14, past the size
    // of 13, and the loop ends. Empty pieces are skipped.
    while (start <= folders.size()) {
        size_t end = folders.find(':', start);
        if (end == std::string::npos) end = folders.size();
        const std::string folder = folders.substr(start, end - start);
        if (!folder.empty() && IsExecutable(std::filesystem::path(folder) / program)) return true;
        start = end + 1;
    }
    return false;
}

bool PosixProcessRunner::Start(const std::vector<std::string>& arguments) {
    if (arguments.empty()) return false;
    std::vector<char*> argv;
    argv.reserve(arguments.size() + 1);
    // The pointers refer to the caller's strings, which must stay alive until the spawn call
    // returns. The list needs a closing null pointer.
    for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    const int error = ::posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ);
    if (error != 0) {
        Log::Error("[ProcessRunner] cannot start " + arguments[0] + ": " + std::strerror(error));
        return false;
    }
    // An ended child stays a zombie until someone waits for it. The thread captures pid by value
    // because this call returns before it finishes.
    std::thread([pid] {
        int status = 0;
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    return true;
}

ProcessResult PosixProcessRunner::Run(const std::vector<std::string>& arguments) {
    ProcessResult result;
    if (arguments.empty()) return result;
    int ends[2];
    // Close-on-exec keeps the original pipe ends out of spawned programs. The dup2 copies made
    // below don't carry the flag, so the child keeps just its output streams.
    if (::pipe2(ends, O_CLOEXEC) != 0) {
        result.output = std::string("cannot create a pipe: ") + std::strerror(errno);
        return result;
    }
    Descriptor readEnd{ends[0]}, writeEnd{ends[1]};
    std::vector<char*> argv;
    argv.reserve(arguments.size() + 1);
    for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // A child that reads standard input gets end of file at once instead of waiting on the
    // terminal.
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, writeEnd.fd, STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, writeEnd.fd, STDERR_FILENO);
    pid_t pid = 0;
    const int error = ::posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0) {
        result.output = "cannot start " + arguments[0] + ": " + std::strerror(error);
        return result;
    }
    ::close(writeEnd.fd);
    // The parent's write end has to be closed before reading, or read would never report end of
    // file. Setting -1 stops the destructor from closing the same number again.
    writeEnd.fd = -1;

    char buffer[4096];
    for (;;) {
        const ssize_t got = ::read(readEnd.fd, buffer, sizeof buffer);
        if (got > 0)
            result.output.append(buffer, static_cast<size_t>(got));
        else if (got == 0 || errno != EINTR)
            break;
    }
    // Waiting comes after the pipe is drained, because a child with more output than the pipe
    // holds would block and never exit.
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    // A child ended by a signal has no exit code, so the result keeps its default.
    if (WIFEXITED(status)) result.exitCode = WEXITSTATUS(status);
    return result;
}

}  // namespace orv::platform
