/*
 * Runs a program found through PATH, waits for it to end and returns its exit code with what it
 * printed. The steps depend on their order: make a pipe, start the child with its output on it,
 * close the parent's write end, read to the end, then collect the status. No shell takes part, so
 * arguments arrive unexpanded.
 */
#include "platform/sdk/SpawnProcessRunner.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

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

}  // namespace

ProcessResult SpawnProcessRunner::Run(const std::string& program, const std::vector<std::string>& arguments) {
    ProcessResult result;
    int pipeEnds[2];
    // Close-on-exec keeps the pipe's own descriptors out of the child; the dup2 copies on its
    // standard streams lack the flag and stay open.
    if (::pipe2(pipeEnds, O_CLOEXEC) != 0) {
        result.output = std::string("cannot create a pipe: ") + std::strerror(errno);
        return result;
    }
    Descriptor readEnd{pipeEnds[0]}, writeEnd{pipeEnds[1]};

    std::vector<char*> argv;
    // Two extra slots: the program's name in front and the closing null pointer.
    argv.reserve(arguments.size() + 2);
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, writeEnd.fd, STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, writeEnd.fd, STDERR_FILENO);
    pid_t pid = -1;
    const int spawned = ::posix_spawnp(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        // posix_spawnp returns the error number itself, so errno is not used here.
        result.output = "cannot start " + program + ": " + std::strerror(spawned);
        return result;
    }
    ::close(writeEnd.fd);
    // With the parent's write end still open, the read loop would wait forever for the end of the
    // pipe. The -1 keeps the destructor from closing the number twice.
    writeEnd.fd = -1;

    char buffer[4096];
    for (;;) {
        const ssize_t got = ::read(readEnd.fd, buffer, sizeof buffer);
        if (got > 0) {
            result.output.append(buffer, static_cast<size_t>(got));
        } else if (got == 0 || errno != EINTR) {
            break;
        }
    }
    // Waiting comes after reading, because a child blocked on a full pipe could not exit.
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (WIFEXITED(status)) result.exitCode = WEXITSTATUS(status);
    return result;
}

}  // namespace orv::platform
