/*
 * Adds each finished round to the end of the file and keeps the file's length bounded. Append
 * counts the lines on disk once, then carries the number in lines_, repairs a torn end and calls
 * Trim at the limit. That number is not read again from disk, so it holds only while one writer
 * adds to the file.
 */
#include "round/HandHistory.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/files/AtomicFile.h"
#include "platform/files/DataDirectory.h"
#include "platform/log/Log.h"

namespace orv {

using platform::Log;

HandHistory::HandHistory(std::optional<std::filesystem::path> path)
    : path_(path ? *path : platform::DataDirectory::Get() / kFileName) {}

size_t HandHistory::CountLines() const {
    std::ifstream in(path_, std::ios::binary);
    if (!in) return 0;
    size_t count = 0;
    char buffer[1 << 16];
    // The last block usually comes up short and fails the read, yet gcount still holds its bytes,
    // so they are counted too.
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
        for (std::streamsize i = 0; i < in.gcount(); ++i) count += buffer[i] == '\n';
    }
    return count;
}

bool HandHistory::EndsMidLine() const {
    std::ifstream in(path_, std::ios::binary | std::ios::ate);
    // Opened at its end, the file reports its size here; a missing or empty one needs no repair.
    if (!in || in.tellg() <= 0) return false;
    in.seekg(-1, std::ios::end);
    char last = '\n';
    in.get(last);
    return in && last != '\n';
}

void HandHistory::Append(const HandRecord& record) {
    try {
        if (!lines_) lines_ = CountLines();
        std::filesystem::create_directories(path_.parent_path());
        std::string line = record.ToJson().dump() + "\n";
        // A write cut short (a full disk, a kill) left a torn line: end it, so this round
        // starts a line of its own.
        const bool torn = !onLineBoundary_ && EndsMidLine();
        if (torn) {
            Log::Warning("[HandHistory] the last line of " + path_.string() + " was torn; it is ended before the next");
            // This also turns the torn piece into a line that CountLines had not counted, hence
            // the two lines added to lines_ below.
            line.insert(line.begin(), '\n');
        }
        // Stays false until the write is known to be whole, so after a failure the next Append
        // checks the last byte.
        onLineBoundary_ = false;
        std::ofstream out(path_, std::ios::binary | std::ios::app);
        out.write(line.data(), static_cast<std::streamsize>(line.size()));
        out.flush();
        if (!out) {
            Log::Error("[HandHistory] cannot write " + path_.string());
            return;
        }
        onLineBoundary_ = true;
        *lines_ += torn ? 2 : 1;
        if (*lines_ >= kMaxRounds + kTrimSlack) Trim();
    } catch (const std::exception& error) {
        Log::Error(std::string("[HandHistory] ") + error.what());
    }
}

void HandHistory::Trim() {
    std::ifstream in(path_, std::ios::binary);
    std::stringstream whole;
    whole << in.rdbuf();
    const std::string text = whole.str();
    // The newest kMaxRounds lines start after the (kMaxRounds + 1)-th line end from the back.
    size_t keepFrom = 0;
    size_t seen = 0;
    for (size_t i = text.size(); i-- > 0;) {
        if (text[i] == '\n' && ++seen == kMaxRounds + 1) {
            keepFrom = i + 1;
            break;
        }
    }
    platform::AtomicFile::Write(path_, std::string_view(text).substr(keepFrom));
    // After a cut `seen` is one too high, which the minimum corrects.
    lines_ = std::min(seen, kMaxRounds);
}

}  // namespace orv
