#pragma once
#include <cstddef>
#include <filesystem>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "FolderList.h"

namespace orv::tools {

// The quoted includes of every source in the folders of a FolderList, resolved as the
// compiler does (beside the including file, then each include root, symbolic links
// followed) and mapped to the folder that holds the included file.
//
// Test code is every *_test.cpp, everything in a "fuzz" subfolder and every header that only
// test code includes; it may also include its folder's TEST_DEPS.
class IncludeGraph {
public:
    struct Include {
        std::filesystem::path file;
        int line = 0;
        std::string text;
        std::string from;
        std::string to;
        bool test = false;
    };

    explicit IncludeGraph(const FolderList& folders);

    // One line for each fault: an include of a folder outside the including folder's DEPS
    // (or TEST_DEPS for test code), a cycle of library includes or of DEPS, an include found
    // only beside the including file instead of through its folder's name, a source under a
    // scanned tree that belongs to no folder.
    std::vector<std::string> Problems() const;

    // Folder sizes, includes between folders, cycles, includes against the layer order and
    // DEPS nothing includes.
    void Report(std::ostream& out) const;

    const std::vector<Include>& Includes() const { return includes_; }
    // One cycle per group of folders whose library code includes each other; likewise by DEPS.
    std::vector<std::vector<std::string>> IncludeCycles() const;
    std::vector<std::vector<std::string>> DepsCycles() const;

private:
    struct Written {
        int line;
        std::string text;
        std::optional<std::filesystem::path> target;  // a scanned source
    };
    struct Source {
        std::string folder;
        std::filesystem::path dir;
        bool test = false;
        size_t lines = 0;
        std::vector<Written> written;
    };
    struct Resolved {
        std::filesystem::path file;
        bool onlyBeside = false;
    };

    // Reads the sources under `tree` that belong to a folder; with `everySource`, one that
    // belongs to none is a fault.
    void Scan(const std::filesystem::path& tree, bool everySource);
    const FolderList::Folder* Owner(const std::filesystem::path& file) const;
    std::optional<Resolved> Resolve(const std::filesystem::path& from, const std::string& text) const;
    void ResolveAll();
    void MarkTestCode();
    std::string Shown(const std::filesystem::path& file) const;
    std::map<std::string, std::map<std::string, size_t>> Counts(bool test) const;

    const FolderList& folders_;
    std::vector<std::filesystem::path> dirs_;
    std::vector<std::filesystem::path> roots_;
    std::map<std::filesystem::path, Source> sources_;
    std::vector<Include> includes_;
    std::vector<std::string> scanProblems_;
};

}  // namespace orv::tools
