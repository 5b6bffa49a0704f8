/*
 * Replaces files through a temporary sibling. Write runs Replace, reports the result to
 * WriteHealth as an error code or 0, and passes a failure on to the caller.
 */
#include "platform/files/AtomicFile.h"

#include "platform/files/WriteHealth.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <system_error>

namespace orv::platform {

namespace {

[[noreturn]] void Throw(int error, const std::string& what) {
    throw std::system_error(error, std::generic_category(), what);
}

void WriteAll(int fd, std::string_view bytes, const std::string& name) {
    while (!bytes.empty()) {
        ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            Throw(errno, "cannot write " + name);
        }
        // write may take fewer bytes than offered, so the loop goes on with the rest.
        bytes.remove_prefix(static_cast<size_t>(n));
    }
}

}  // namespace

void AtomicFile::Write(const std::filesystem::path& path, std::string_view bytes, unsigned mode) {
    try {
        // Thrown inside the try, so an injected failure is noted and raised like a real one.
        if (const int injected = WriteHealth::InjectedFailure()) Throw(injected, "cannot create " + path.string() + ".tmp");
        Replace(path, bytes, mode);
    } catch (const std::system_error& error) {
        WriteHealth::Note(path, error.code().value());
        throw;
    }
    WriteHealth::Note(path, 0);
}

void AtomicFile::Replace(const std::filesystem::path& path, std::string_view bytes, unsigned mode) {
    std::string target = path.string();
    std::string temp = target + ".tmp";
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, static_cast<mode_t>(mode));
    if (fd < 0) Throw(errno, "cannot create " + temp);
    try {
        WriteAll(fd, bytes, temp);
        // Must precede the rename, or a crash could leave the target's name on content that had
        // not reached the disk.
        if (::fsync(fd) != 0) Throw(errno, "cannot flush " + temp);
    } catch (...) {
        ::close(fd);
        ::unlink(temp.c_str());
        throw;
    }
    if (::close(fd) != 0) {
        // Saved first, since unlink may overwrite errno.
        int error = errno;
        ::unlink(temp.c_str());
        Throw(error, "cannot close " + temp);
    }
    if (::rename(temp.c_str(), target.c_str()) != 0) {
        int error = errno;
        ::unlink(temp.c_str());
        Throw(error, "cannot replace " + target);
    }
}

}  // namespace orv::platform
