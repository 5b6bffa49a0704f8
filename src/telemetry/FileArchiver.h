#pragma once
#include <filesystem>
#include <string>

namespace orv {

// Packs the newest daily log files into the password-protected support archive.
class FileArchiver {
public:
    // How many of the newest files go into an archive.
    static constexpr size_t kMaxFiles = 7;

    // Copies the newest seven files directly in `sourceFolderPath` (by last-write time) into
    // `destinationFolderPath`, zips that whole folder into `zipFilePath` (deflate level 3,
    // traditional PKWARE encryption with the archive password) and deletes the folder.
    // Every outcome is logged; true when the archive was written.
    static bool ProcessFolder(const std::filesystem::path& sourceFolderPath,
                              const std::filesystem::path& destinationFolderPath,
                              const std::filesystem::path& zipFilePath);

    // The build setting ORV_LOG_ARCHIVE_PASSWORD.
    static std::string ArchivePassword();
};

}  // namespace orv
