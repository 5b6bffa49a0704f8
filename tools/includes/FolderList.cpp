/*
 * Turns the tab-separated folder list into lookups by folder name and by layer. Read opens the
 * file and passes its folder to Parse, which handles one line at a time and stops with an
 * exception at the first bad one. Find also serves Parse itself, to refuse a second folder of the
 * same name.
 */
#include "FolderList.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace orv::tools {

namespace fs = std::filesystem;

namespace {

// Drops empty parts, so "a;;b" gives a and b, and an empty text gives nothing. LayerOf relies on
// this when it looks at a pattern's last character.
std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::string part;
    std::istringstream in(text);
    while (std::getline(in, part, separator)) {
        if (!part.empty()) parts.push_back(part);
    }
    return parts;
}

// Tabs separate fields; an empty trailing list is an empty field, not a missing one.
std::vector<std::string> Fields(const std::string& line) {
    std::vector<std::string> fields;
    size_t start = 0;
    for (size_t tab = line.find('\t'); tab != std::string::npos; tab = line.find('\t', start)) {
        fields.push_back(line.substr(start, tab - start));
        start = tab + 1;
    }
    // The rest of the line is added even when empty, so there is at least one field and "a<tab>"
    // gives two.
    fields.push_back(line.substr(start));
    return fields;
}

}  // namespace

FolderList FolderList::Parse(std::istream& in, const fs::path& relativeTo) {
    FolderList list;
    list.base_ = relativeTo;
    // An absolute `text` replaces `relativeTo` when joined. Normalising folds ".." by text alone,
    // without looking at the disk.
    const auto path = [&relativeTo](const std::string& text) { return (relativeTo / text).lexically_normal(); };
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        // Lines ending in CR LF leave the CR behind after getline.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line.front() == '#') continue;
        const std::vector<std::string> fields = Fields(line);
        const std::string& kind = fields.front();
        const auto fail = [&]() {
            throw std::runtime_error("line " + std::to_string(number) + ": cannot read \"" + line + "\"");
        };
        if (kind == "base" || kind == "root" || kind == "scan") {
            if (fields.size() != 2 || fields[1].empty()) fail();
            if (kind == "base") {
                list.base_ = path(fields[1]);
            } else {
                (kind == "root" ? list.roots_ : list.scans_).push_back(path(fields[1]));
            }
        } else if (kind == "folder") {
            // Both lists may be left out: three fields mean no dependencies, four mean no test
            // dependencies.
            if (fields.size() < 3 || fields.size() > 5 || fields[1].empty() || fields[2].empty()) fail();
            if (list.Find(fields[1])) fail();
            list.folders_.push_back({fields[1], path(fields[2]), fields.size() > 3 ? Split(fields[3], ';') : std::vector<std::string>{},
                                     fields.size() > 4 ? Split(fields[4], ';') : std::vector<std::string>{}});
        } else if (kind == "layers") {
            // Each field is one group, lowest first; a further "layers" line continues above the
            // previous one.
            for (size_t i = 1; i < fields.size(); ++i) list.layers_.push_back(Split(fields[i], ','));
        } else {
            fail();
        }
    }
    return list;
}

FolderList FolderList::Read(const fs::path& file) {
    std::ifstream in(file);
    if (!in) throw std::runtime_error("cannot open " + file.string());
    // Made absolute first, because a bare file name has an empty parent path.
    return Parse(in, fs::absolute(file).parent_path());
}

// The pointer leads into the list's own storage, so it must not outlive the list.
const FolderList::Folder* FolderList::Find(const std::string& name) const {
    for (const Folder& folder : folders_) {
        if (folder.name == name) return &folder;
    }
    return nullptr;
}

std::optional<FolderList::Layer> FolderList::LayerOf(const std::string& name) const {
    for (size_t layer = 0; layer < layers_.size(); ++layer) {
        for (const std::string& pattern : layers_[layer]) {
            // The first matching group wins, counted from the lowest. "ui*" matches "ui" and
            // "uikit"; a name before it in the order takes precedence.
            const bool prefix = pattern.back() == '*';
            if (prefix ? name.starts_with(pattern.substr(0, pattern.size() - 1)) : name == pattern) {
                return Layer{layer, prefix};
            }
        }
    }
    return std::nullopt;
}

}  // namespace orv::tools
