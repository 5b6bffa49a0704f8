#pragma once
#include <filesystem>
#include <istream>
#include <optional>
#include <string>
#include <vector>

namespace orv::tools {

// The build's folders as the include check sees them, read from a text file of
// tab-separated lines (paths relative to the file's own folder unless absolute):
//   base    DIR                     paths in messages are shown relative to it
//   root    DIR                     an include root (a -I folder)
//   scan    DIR                     every source under it must belong to a folder
//   folder  NAME DIR DEPS TEST_DEPS one library's folder; the lists are ';'-separated names
//   layers  GROUP...                the intended order, lowest first; a group is names joined
//                                   by ',', and a name ending in '*' matches every name it
//                                   begins (folders it matches are not ordered among themselves)
// Blank lines and lines starting with '#' are ignored.
class FolderList {
public:
    struct Folder {
        std::string name;
        std::filesystem::path dir;
        std::vector<std::string> deps;
        std::vector<std::string> testDeps;
    };

    // Throws std::runtime_error naming the line of the first malformed entry.
    static FolderList Parse(std::istream& in, const std::filesystem::path& relativeTo);
    static FolderList Read(const std::filesystem::path& file);

    const std::filesystem::path& Base() const { return base_; }
    const std::vector<std::filesystem::path>& Roots() const { return roots_; }
    const std::vector<std::filesystem::path>& Scans() const { return scans_; }
    const std::vector<Folder>& Folders() const { return folders_; }
    const Folder* Find(const std::string& name) const;

    struct Layer {
        size_t index;
        bool byPrefix;  // matched by a name ending in '*': not ordered against its group
    };
    // The position of `name` in the layer order; nullopt when no group names it.
    std::optional<Layer> LayerOf(const std::string& name) const;

private:
    std::filesystem::path base_;
    std::vector<std::filesystem::path> roots_;
    std::vector<std::filesystem::path> scans_;
    std::vector<Folder> folders_;
    std::vector<std::vector<std::string>> layers_;
};

}  // namespace orv::tools
