/*
 * Checks the includes between folders against the dependencies each folder declares, and reports
 * sizes, cycles and layer order. The constructor does all the reading: it scans the sources,
 * resolves their quoted includes, separates test code from library code and keeps the includes
 * that cross a folder border. The steps must run in that order, as each uses the results of the
 * one before. Problems and Report then work from these stored results and do not read the sources
 * again.
 */
#include "IncludeGraph.h"

#include <algorithm>
#include <deque>
#include <fstream>
#include <regex>
#include <set>

#include "FolderCycles.h"

namespace orv::tools {

namespace fs = std::filesystem;

namespace {

const std::set<std::string> kSourceExtensions{".h", ".hh", ".hpp", ".c", ".cc", ".cpp", ".cxx", ".inl", ".ipp"};

// Compares whole path components, so "src/table2" is not within "src/table". A folder is within
// itself.
bool Within(const fs::path& file, const fs::path& dir) {
    const auto [end, _] = std::mismatch(dir.begin(), dir.end(), file.begin(), file.end());
    return end == dir.end();
}

bool IsHeader(const fs::path& file) {
    const std::string extension = file.extension().string();
    return extension == ".h" || extension == ".hh" || extension == ".hpp" || extension == ".inl" || extension == ".ipp";
}

bool Lists(const std::vector<std::string>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

std::string Path(const std::vector<std::string>& cycle) {
    std::string text;
    for (const std::string& name : cycle) text += (text.empty() ? "" : " -> ") + name;
    return text;
}

}  // namespace

// `dirs_` has the same order as Folders(), which lets Owner use one index for both.
IncludeGraph::IncludeGraph(const FolderList& folders) : folders_(folders) {
    for (const FolderList::Folder& folder : folders.Folders()) dirs_.push_back(fs::weakly_canonical(folder.dir));
    for (const fs::path& root : folders.Roots()) roots_.push_back(fs::weakly_canonical(root));
    for (const fs::path& dir : dirs_) Scan(dir, false);
    // The folders' own files are recorded by now, so this pass mainly finds sources that belong to
    // no folder.
    for (const fs::path& tree : folders.Scans()) Scan(fs::weakly_canonical(tree), true);
    ResolveAll();
    MarkTestCode();
    for (const auto& [file, source] : sources_) {
        for (const Written& written : source.written) {
            // An include without a target leads to no recorded source, such as a header of an
            // outside library, and no rule applies to it.
            if (!written.target) continue;
            const Source& target = sources_.at(*written.target);
            if (target.folder == source.folder) continue;
            // The test mark is copied here, so it has to be final by now.
            includes_.push_back({file, written.line, written.text, source.folder, target.folder, source.test});
        }
    }
}

void IncludeGraph::Scan(const fs::path& tree, bool everySource) {
    // A folder that does not exist adds no sources and no problem.
    if (!fs::is_directory(tree)) return;
    // Matches quoted includes only; those in angle brackets are not checked. Only blanks may stand
    // before the '#', so a line starting with "//" does not match.
    static const std::regex kInclude(R"re(^\s*#\s*include\s*"([^"]+)")re");
    for (auto entry = fs::recursive_directory_iterator(tree, fs::directory_options::skip_permission_denied);
         entry != fs::recursive_directory_iterator(); ++entry) {
        // Hidden folders below the tree are skipped with all they contain.
        if (entry->is_directory() && entry->path().filename().string().starts_with(".")) {
            entry.disable_recursion_pending();
            continue;
        }
        if (!entry->is_regular_file() || !kSourceExtensions.contains(entry->path().extension().string())) continue;
        // The canonical path is the key, so a file reached by two ways is recorded once.
        const fs::path file = fs::canonical(entry->path());
        const FolderList::Folder* owner = Owner(file);
        if (!owner && everySource) scanProblems_.push_back(Shown(file) + ": belongs to no folder");
        if (!owner || sources_.contains(file)) continue;
        Source source{owner->name, fs::weakly_canonical(owner->dir), false, 0, {}};
        const fs::path inside = file.lexically_relative(source.dir);
        // A first mark by name only, which MarkTestCode refines. The path is taken relative to the
        // owning folder, so a "fuzz" above that folder does not count.
        source.test = file.filename().string().ends_with("_test.cpp") ||
                      std::find(inside.begin(), inside.end(), fs::path("fuzz")) != inside.end();
        std::ifstream in(file);
        std::string line;
        std::smatch match;
        while (std::getline(in, line)) {
            // Counted before the match, so line numbers start at 1.
            ++source.lines;
            if (std::regex_search(line, match, kInclude)) {
                source.written.push_back({static_cast<int>(source.lines), match[1].str(), std::nullopt});
            }
        }
        sources_.emplace(file, std::move(source));
    }
}

// The deepest folder that contains the file owns it. With src/table and src/table/ui both listed,
// src/table/ui/a.h goes to the second, whose path is one component longer. Of equal paths the
// first listed wins; null means no folder contains the file.
const FolderList::Folder* IncludeGraph::Owner(const fs::path& file) const {
    const FolderList::Folder* owner = nullptr;
    size_t depth = 0;
    for (size_t i = 0; i < dirs_.size(); ++i) {
        const size_t length = static_cast<size_t>(std::distance(dirs_[i].begin(), dirs_[i].end()));
        if (Within(file, dirs_[i]) && (!owner || length > depth)) {
            owner = &folders_.Folders()[i];
            depth = length;
        }
    }
    return owner;
}

// A file beside the including one takes precedence, as is usual for quoted includes; after that
// the first root that has the file decides.
std::optional<IncludeGraph::Resolved> IncludeGraph::Resolve(const fs::path& from, const std::string& text) const {
    std::optional<fs::path> beside;
    if (const fs::path candidate = from.parent_path() / text; fs::is_regular_file(candidate)) {
        beside = fs::canonical(candidate);
    }
    for (const fs::path& root : roots_) {
        const fs::path candidate = root / text;
        if (!fs::is_regular_file(candidate)) continue;
        const fs::path found = fs::canonical(candidate);
        // The flag is also set when the root has a different file of that name. With root src,
        // "b.h" written in src/ui/a.cpp and found as src/ui/b.h is flagged, while "ui/b.h" is not,
        // since both ways reach the same file.
        return Resolved{beside.value_or(found), beside && *beside != found};
    }
    if (beside) return Resolved{*beside, true};
    return std::nullopt;
}

void IncludeGraph::ResolveAll() {
    for (auto& [file, source] : sources_) {
        for (Written& written : source.written) {
            const std::optional<Resolved> resolved = Resolve(file, written.text);
            // Files that exist but belong to no folder stay without a target.
            if (!resolved || !sources_.contains(resolved->file)) continue;
            written.target = resolved->file;
            if (resolved->onlyBeside) {
                scanProblems_.push_back(Shown(file) + ":" + std::to_string(written.line) + ": \"" + written.text +
                                        "\" is found only beside the including file; include it with its folder");
            }
        }
    }
}

void IncludeGraph::MarkTestCode() {
    // Library code: every source that is not test code by name, except headers that some
    // source includes; then everything library code includes.
    std::set<fs::path> included;
    // Includes from test code count here too, so a header that only tests use is not taken for a
    // starting point of library code.
    for (const auto& [file, source] : sources_) {
        for (const Written& written : source.written) {
            if (written.target) included.insert(*written.target);
        }
    }
    std::deque<fs::path> queue;
    std::set<fs::path> library;
    for (const auto& [file, source] : sources_) {
        // A header that nothing includes does start as library code, so it is still checked by the
        // stricter rule.
        if (!source.test && (!IsHeader(file) || !included.contains(file)) && library.insert(file).second) {
            queue.push_back(file);
        }
    }
    while (!queue.empty()) {
        const fs::path file = queue.front();
        queue.pop_front();
        for (const Written& written : sources_.at(file).written) {
            // A source that is test code by name stays so even when library code includes it.
            // insert() lets each file into the queue once, which also ends the loop when headers
            // include each other.
            if (written.target && !sources_.at(*written.target).test && library.insert(*written.target).second) {
                queue.push_back(*written.target);
            }
        }
    }
    // Replaces the mark by name: a helper header reached only from tests becomes test code here.
    for (auto& [file, source] : sources_) source.test = !library.contains(file);
}

std::vector<std::string> IncludeGraph::Problems() const {
    // Problems from the scan come first, then unlisted includes in file order, then cycles.
    std::vector<std::string> problems = scanProblems_;
    for (const Include& include : includes_) {
        // Find cannot return null here, because `from` was taken from the name of an owning folder
        // in this same list.
        const FolderList::Folder& from = *folders_.Find(include.from);
        // Test code may use both lists, library code only DEPS.
        if (Lists(from.deps, include.to) || (include.test && Lists(from.testDeps, include.to))) continue;
        problems.push_back(Shown(include.file) + ":" + std::to_string(include.line) + ": \"" + include.text +
                           "\" is in folder " + include.to + ", which " + include.from + " does not list in its " +
                           (include.test ? "DEPS or TEST_DEPS" : "DEPS"));
    }
    for (const auto& cycle : IncludeCycles()) problems.push_back("include cycle: " + Path(cycle));
    for (const auto& cycle : DepsCycles()) problems.push_back("DEPS cycle: " + Path(cycle));
    return problems;
}

std::vector<std::vector<std::string>> IncludeGraph::IncludeCycles() const {
    FolderCycles::Graph graph;
    for (const Include& include : includes_) {
        // Test includes are left out, so a test that reaches back into a higher folder makes no
        // cycle.
        if (!include.test) graph[include.from].insert(include.to);
    }
    return FolderCycles::Find(graph);
}

std::vector<std::vector<std::string>> IncludeGraph::DepsCycles() const {
    FolderCycles::Graph graph;
    for (const FolderList::Folder& folder : folders_.Folders()) {
        for (const std::string& dep : folder.deps) {
            // Names that are no folder in the list are skipped, as they have no dependencies to
            // follow.
            if (folders_.Find(dep) && dep != folder.name) graph[folder.name].insert(dep);
        }
    }
    return FolderCycles::Find(graph);
}

// The base is made canonical like the stored paths, or the comparison could miss. Files outside
// the base are shown with their full path.
std::string IncludeGraph::Shown(const fs::path& file) const {
    const fs::path base = fs::weakly_canonical(folders_.Base());
    return Within(file, base) ? file.lexically_relative(base).string() : file.string();
}

// Counts include lines, not files, by including folder and then included folder. Pairs without an
// include have no entry.
std::map<std::string, std::map<std::string, size_t>> IncludeGraph::Counts(bool test) const {
    std::map<std::string, std::map<std::string, size_t>> counts;
    for (const Include& include : includes_) {
        if (include.test == test) ++counts[include.from][include.to];
    }
    return counts;
}

void IncludeGraph::Report(std::ostream& out) const {
    struct Size {
        size_t files = 0, library = 0, test = 0;
    };
    std::map<std::string, Size> sizes;
    Size total;
    for (const auto& [file, source] : sources_) {
        // Each file is added both to its folder and to the total.
        for (Size* size : {&sizes[source.folder], &total}) {
            ++size->files;
            (source.test ? size->test : size->library) += source.lines;
        }
    }
    out << "Folders: " << folders_.Folders().size() << ", " << total.files << " files, " << total.library + total.test
        << " lines (library " << total.library << ", tests " << total.test << ")\n";
    for (const FolderList::Folder& folder : folders_.Folders()) {
        // A folder without files gets a zero entry here and is still listed.
        const Size size = sizes[folder.name];
        out << "  " << folder.name << " (" << Shown(fs::weakly_canonical(folder.dir)) << "): " << size.files
            << " files, " << size.library << " library lines, " << size.test << " test lines\n";
    }

    const auto library = Counts(false);
    const auto tests = Counts(true);
    out << "Includes between folders (library code, + test code):\n";
    // The union of both counts, so a pair that only test code uses appears as "0 + n".
    std::set<std::pair<std::string, std::string>> pairs;
    for (const auto* counts : {&library, &tests}) {
        for (const auto& [from, tos] : *counts) {
            for (const auto& [to, n] : tos) pairs.emplace(from, to);
        }
    }
    // Looks up without inserting, since the counts are const; a missing pair is 0.
    const auto count = [](const auto& counts, const std::string& from, const std::string& to) -> size_t {
        const auto tos = counts.find(from);
        if (tos == counts.end()) return 0;
        const auto n = tos->second.find(to);
        return n == tos->second.end() ? 0 : n->second;
    };
    for (const auto& [from, to] : pairs) {
        out << "  " << from << " -> " << to << ": " << count(library, from, to) << " + " << count(tests, from, to) << "\n";
    }

    for (const auto& [title, cycles] : {std::pair{"Cycles of library includes:", IncludeCycles()},
                                        std::pair{"Cycles of DEPS:", DepsCycles()}}) {
        out << title << "\n";
        for (const auto& cycle : cycles) out << "  " << Path(cycle) << "\n";
        if (cycles.empty()) out << "  none\n";
    }

    for (const bool test : {false, true}) {
        out << (test ? "Test" : "Library") << " includes against the layer order:\n";
        size_t shown = 0;
        for (const auto& [from, to] : pairs) {
            const auto fromLayer = folders_.LayerOf(from), toLayer = folders_.LayerOf(to);
            const size_t n = count(test ? tests : library, from, to);
            // Layer 0 is the lowest, and a folder may include those below it. From layer 2 to
            // layer 0 is skipped; from 0 to 2 is reported as upward, and within one layer as
            // sideways.
            if (!fromLayer || !toLayer || fromLayer->index > toLayer->index || n == 0) continue;
            const bool sideways = fromLayer->index == toLayer->index;
            // One side matched by a '*' name is enough to leave the pair unordered.
            if (sideways && (fromLayer->byPrefix || toLayer->byPrefix)) continue;
            out << "  " << (sideways ? "sideways " : "upward ") << from << " -> " << to << ": " << n
                << " in";
            // A set, so a file with three such includes is named once while `n` counts 3.
            std::set<std::string> files;
            for (const Include& include : includes_) {
                if (include.from == from && include.to == to && include.test == test) files.insert(Shown(include.file));
            }
            for (const std::string& file : files) out << " " << file;
            out << "\n";
            ++shown;
        }
        if (shown == 0) out << "  none\n";
    }

    // A folder of test code alone (test support) uses its DEPS in that code.
    out << "DEPS that no library code includes:\n";
    size_t unused = 0;
    for (const FolderList::Folder& folder : folders_.Folders()) {
        const bool testSupport = sizes[folder.name].library == 0;
        std::vector<std::string> names;
        for (const std::string& dep : folder.deps) {
            // For an ordinary folder a dependency used only by its tests is listed as well; a
            // folder without library lines has it listed only when its tests do not use it either.
            if (folders_.Find(dep) && count(library, folder.name, dep) == 0 &&
                (!testSupport || count(tests, folder.name, dep) == 0)) {
                names.push_back(dep);
            }
        }
        if (names.empty()) continue;
        out << "  " << folder.name << ":";
        for (const std::string& name : names) out << " " << name;
        out << "\n";
        // Counts folders with such entries, to decide whether to print "none".
        ++unused;
    }
    if (unused == 0) out << "  none\n";
}

}  // namespace orv::tools
