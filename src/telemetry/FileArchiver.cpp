/*
 * Selects the newest files of a folder, copies them to a staging folder and packs that into an
 * encrypted zip. Failures, including exceptions from the file system or the zip writer, end as a
 * log line and a false result, so callers check the return value and need no try block.
 */
#include "telemetry/FileArchiver.h"

#include <algorithm>
#include <exception>
#include <vector>

#include "platform/log/Log.h"
#include "platform/zip/ZipWriter.h"

namespace orv {

namespace fs = std::filesystem;
using platform::Log;

std::string FileArchiver::ArchivePassword() { return ORV_LOG_ARCHIVE_PASSWORD; }

bool FileArchiver::ProcessFolder(const fs::path& sourceFolderPath, const fs::path& destinationFolderPath,
                                 const fs::path& zipFilePath) {
    std::error_code missing;
    // The overload with an error code does not throw, which matters because this check stands
    // outside the try block.
    if (!fs::is_directory(sourceFolderPath, missing)) {
        Log::Error("Source folder does not exist: " + sourceFolderPath.string());
        return false;
    }
    try {
        fs::create_directories(destinationFolderPath);
        // The write time is read once per file, so a log file written to during the sort cannot
        // change the comparison halfway.
        struct Found {
            fs::path path;
            fs::file_time_type written;
        };
        std::vector<Found> files;
        for (const fs::directory_entry& entry : fs::directory_iterator(sourceFolderPath)) {
            if (entry.is_regular_file()) files.push_back({entry.path(), entry.last_write_time()});
        }
        std::sort(files.begin(), files.end(), [](const Found& a, const Found& b) { return a.written > b.written; });
        // Newest come first, so cutting the tail drops the oldest: of ten files the last three go.
        if (files.size() > kMaxFiles) files.resize(kMaxFiles);
        if (files.empty()) {
            Log::Line("No files found in the source folder.");
            return false;
        }
        for (const Found& file : files) {
            const fs::path copy = destinationFolderPath / file.path.filename();
            fs::copy_file(file.path, copy, fs::copy_options::overwrite_existing);
            // A copy does not keep the write time by itself; it is set back to the time read
            // during the scan.
            fs::last_write_time(copy, file.written);
        }
        std::vector<platform::ZipEntry> entries;
        for (const fs::directory_entry& entry : fs::directory_iterator(destinationFolderPath)) {
            if (entry.is_regular_file()) entries.push_back({entry.path().filename().string(), entry.path()});
        }
        // Directory iteration has no defined order; sorting by name gives the archive a fixed one,
        // which for daily file names is by date.
        std::sort(entries.begin(), entries.end(),
                  [](const platform::ZipEntry& a, const platform::ZipEntry& b) { return a.name < b.name; });
        platform::ZipWriter::Write(zipFilePath, entries, ArchivePassword(), 3);
        fs::remove_all(destinationFolderPath);
        Log::Line("Processed files archived successfully to: " + zipFilePath.string());
        return true;
    } catch (const std::exception& error) {
        Log::Error(std::string("An error occurred: ") + error.what());
        return false;
    }
}

}  // namespace orv
