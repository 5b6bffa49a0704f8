#pragma once
#include <filesystem>
#include <string_view>

namespace orv::platform {

// Replaces a file so that it holds either its old content or the whole new one: the bytes go
// to "<name>.tmp" in the same folder, are flushed to the disk, and the temporary file is
// renamed over the target. On failure the target is untouched, the temporary file removed,
// and std::system_error raised. `mode` is the new file's permission bits. Every outcome is
// reported to WriteHealth.
class AtomicFile {
public:
    static void Write(const std::filesystem::path& path, std::string_view bytes, unsigned mode = 0644);

private:
    static void Replace(const std::filesystem::path& path, std::string_view bytes, unsigned mode);
};

}  // namespace orv::platform
