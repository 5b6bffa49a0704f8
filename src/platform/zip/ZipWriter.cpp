/*
 * Packs files into a zip archive through libzip. Each entry is registered with its source,
 * compression and optional encryption, while the file contents are read and written in zip_close
 * at the end. Errors before that point therefore leave the target path untouched.
 */
#include "platform/zip/ZipWriter.h"

#include <stdexcept>

#include <zip.h>

namespace orv::platform {

namespace {

[[noreturn]] void Fail(zip_t* archive, const std::string& what) {
    // The message is built first because its text belongs to the archive, which zip_discard frees.
    std::string message = what + ": " + zip_strerror(archive);
    zip_discard(archive);
    throw std::runtime_error(message);
}

}  // namespace

void ZipWriter::Write(const std::filesystem::path& zipPath, const std::vector<ZipEntry>& entries,
                      std::string_view password, int compressionLevel) {
    int error = 0;
    zip_t* archive = zip_open(zipPath.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (archive == nullptr) {
        zip_error_t details;
        zip_error_init_with_code(&details, error);
        std::string message = "cannot create " + zipPath.string() + ": " + zip_error_strerror(&details);
        zip_error_fini(&details);
        throw std::runtime_error(message);
    }
    // libzip expects a null-terminated string, which a string_view does not promise.
    const std::string secret(password);
    // Entries take the source file's own modification time: libzip 1.7 computes the check byte
    // of the PKWARE header from it, so an mtime set on the entry makes the archive unreadable.
    for (const ZipEntry& entry : entries) {
        // Start 0 and length -1 mean the whole file.
        zip_source_t* source = zip_source_file(archive, entry.file.c_str(), 0, -1);
        if (source == nullptr) Fail(archive, "cannot read " + entry.file.string());
        // With the overwrite flag a repeated name replaces the earlier entry.
        const zip_int64_t index =
            zip_file_add(archive, entry.name.c_str(), source, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8);
        if (index < 0) {
            // The archive takes over the source only when adding succeeds; until then it has to be
            // freed here.
            zip_source_free(source);
            Fail(archive, "cannot add " + entry.name);
        }
        const auto at = static_cast<zip_uint64_t>(index);
        if (zip_set_file_compression(archive, at, ZIP_CM_DEFLATE, static_cast<zip_uint32_t>(compressionLevel)) != 0 ||
            (!secret.empty() && zip_file_set_encryption(archive, at, ZIP_EM_TRAD_PKWARE, secret.c_str()) != 0)) {
            Fail(archive, "cannot set up " + entry.name);
        }
    }
    // A failed zip_close leaves the archive open, so Fail can still discard it.
    if (zip_close(archive) != 0) Fail(archive, "cannot write " + zipPath.string());
}

}  // namespace orv::platform
