#pragma once
#include <map>
#include <set>
#include <string>
#include <vector>

namespace orv::tools {

// Cycles of a directed graph of folder names.
class FolderCycles {
public:
    using Graph = std::map<std::string, std::set<std::string>>;

    // One cycle through each group of folders that reach each other, as the path
    // "a", "b", ..., "a" that starts at the group's first name; groups in name order.
    // Self-edges are no cycle.
    static std::vector<std::vector<std::string>> Find(const Graph& graph);
};

}  // namespace orv::tools
