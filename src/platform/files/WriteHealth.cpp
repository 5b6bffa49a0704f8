/*
 * Keeps the outcome of the last reported file write in process-wide state behind one mutex, and
 * words errno values for the player. Probe tries a real AtomicFile write and hands its own result
 * straight back. The injected error is a separate atomic, which this code stores and returns
 * without acting on it.
 */
#include "platform/files/WriteHealth.h"

#include <atomic>
#include <cerrno>
#include <cstring>
#include <mutex>
#include <system_error>

#include "platform/files/AtomicFile.h"

namespace orv::platform {

namespace {

std::mutex g_mutex;
std::optional<WriteHealth::Failure> g_failure;
std::atomic<int> g_injected{0};

constexpr const char* kProbeName = ".write-check";

}  // namespace

// One slot serves all paths, so a success on one file also clears a failure noted for another.
void WriteHealth::Note(const std::filesystem::path& path, int error) {
    std::lock_guard lock(g_mutex);
    if (error == 0) {
        g_failure.reset();
    } else {
        g_failure = Failure{path, error};
    }
}

std::optional<WriteHealth::Failure> WriteHealth::LastFailure() {
    std::lock_guard lock(g_mutex);
    return g_failure;
}

std::optional<WriteHealth::Failure> WriteHealth::Probe(const std::filesystem::path& folder) {
    // Errors from creating the folder or removing the probe file are dropped; the verdict rests on
    // the write alone.
    std::error_code ignored;
    std::filesystem::create_directories(folder, ignored);
    const auto probe = folder / kProbeName;
    try {
        AtomicFile::Write(probe, "ok\n");
    } catch (const std::system_error& error) {
        return Failure{probe, error.code().value()};
    }
    std::filesystem::remove(probe, ignored);
    return std::nullopt;
}

std::string WriteHealth::Reason(int error) {
    switch (error) {
        case ENOSPC: return "the disk is full";
        case EDQUOT: return "your disk quota is used up";
        case EROFS: return "the disk is read-only";
        case EACCES:
        case EPERM: return "the game is not allowed to write there (the folder or a file in it is read-only or locked)";
        case ENOENT:
        case ENOTDIR: return "the folder does not exist and cannot be created";
        case EIO: return "the disk reported an error";
        default: return std::strerror(error);
    }
}

void WriteHealth::InjectFailure(int error) { g_injected = error; }

int WriteHealth::InjectedFailure() { return g_injected; }

void WriteHealth::Reset() {
    InjectFailure(0);
    std::lock_guard lock(g_mutex);
    g_failure.reset();
}

}  // namespace orv::platform
