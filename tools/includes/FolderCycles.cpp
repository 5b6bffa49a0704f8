/*
 * Reduces a folder graph to one short cycle for each group of folders that reach each other. The
 * graph is first split into its strongly connected groups, then a breadth-first search inside each
 * group leads from its first name back to itself. Ordered maps and sets make the result the same
 * for equal graphs.
 */
#include "FolderCycles.h"

#include <algorithm>
#include <deque>
#include <functional>

namespace orv::tools {

namespace {

// Tarjan's strongly connected components with more than one member.
std::vector<std::set<std::string>> Components(const FolderCycles::Graph& graph) {
    // `index` is the order of first visits; `low` is the smallest index known to be reachable
    // among nodes still on the stack.
    std::map<std::string, int> index, low;
    std::vector<std::string> stack;
    std::set<std::string> onStack;
    std::vector<std::set<std::string>> components;
    int next = 0;
    const std::function<void(const std::string&)> visit = [&](const std::string& node) {
        index[node] = low[node] = next++;
        stack.push_back(node);
        onStack.insert(node);
        // A folder that is only the target of edges has no entry of its own and counts as having
        // none.
        if (const auto edges = graph.find(node); edges != graph.end()) {
            for (const std::string& to : edges->second) {
                if (!index.contains(to)) {
                    visit(to);
                    low[node] = std::min(low[node], low[to]);
                } else if (onStack.contains(to)) {
                    // A visited node that has left the stack belongs to a finished group and must
                    // not lower this one.
                    low[node] = std::min(low[node], index[to]);
                }
            }
        }
        // Only the first visited node of a group keeps low equal to index; the group is then
        // everything above it on the stack.
        if (low[node] != index[node]) return;
        std::set<std::string> component;
        std::string member;
        do {
            member = stack.back();
            stack.pop_back();
            onStack.erase(member);
            component.insert(member);
        } while (member != node);
        if (component.size() > 1) components.push_back(std::move(component));
    };
    for (const auto& [node, edges] : graph) {
        if (!index.contains(node)) visit(node);
    }
    // Groups share no names, so comparing the sets orders them by their first names.
    std::sort(components.begin(), components.end());
    return components;
}

// The shortest way from `start` back to itself inside `component`.
std::vector<std::string> CycleThrough(const FolderCycles::Graph& graph, const std::set<std::string>& component,
                                      const std::string& start) {
    std::map<std::string, std::string> cameFrom;
    std::deque<std::string> queue{start};
    while (!queue.empty()) {
        const std::string node = queue.front();
        queue.pop_front();
        // at() finds an entry because each member of a group of two or more has an outgoing edge.
        for (const std::string& to : graph.at(node)) {
            if (!component.contains(to)) continue;
            if (to == start) {
                std::vector<std::string> path{start};
                // For a -> b -> c -> a the search ends at c, the path is collected as a, c, b, a
                // and then reversed.
                for (std::string at = node; at != start; at = cameFrom.at(at)) path.push_back(at);
                path.push_back(start);
                std::reverse(path.begin(), path.end());
                return path;
            }
            // The first arrival is by a shortest way, so later ones are ignored.
            if (to != node && cameFrom.emplace(to, node).second) queue.push_back(to);
        }
    }
    return {};
}

}  // namespace

std::vector<std::vector<std::string>> FolderCycles::Find(const Graph& graph) {
    std::vector<std::vector<std::string>> cycles;
    for (const std::set<std::string>& component : Components(graph)) {
        cycles.push_back(CycleThrough(graph, component, *component.begin()));
    }
    return cycles;
}

}  // namespace orv::tools
