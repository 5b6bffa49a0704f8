#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace orv::platform {

// Whether the device's files can be written: every AtomicFile write reports here, so the
// game can tell the player when saving fails and notice when it works again. Thread-safe.
class WriteHealth {
public:
    struct Failure {
        std::filesystem::path path;
        int error = 0;  // errno
    };

    // A write of `path` ended with `error` (0: it succeeded, which clears the failure).
    static void Note(const std::filesystem::path& path, int error);
    // The failure of the last write, while no write has succeeded since.
    static std::optional<Failure> LastFailure();

    // Writes and removes a small file in `folder` (created when missing); nullopt when it can be written.
    static std::optional<Failure> Probe(const std::filesystem::path& folder);

    // The reason in plain words: "the disk is full", "the folder is read-only", ...
    static std::string Reason(int error);

    // Tests: every AtomicFile write fails with `error` before touching the disk (0 stops it).
    static void InjectFailure(int error);
    static int InjectedFailure();

    static void Reset();
};

}  // namespace orv::platform
