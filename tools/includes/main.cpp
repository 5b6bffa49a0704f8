#include <exception>
#include <iostream>
#include <string>

#include "FolderList.h"
#include "IncludeGraph.h"

// orvanta-includes [--report] FOLDERS: checks the includes of the folders listed in FOLDERS
// (written by the build as folders.txt); each fault on a line of its own and exit code 1.
// --report first prints the folder graph.
int main(int argc, char** argv) {
    const std::string report = "--report";
    const bool reporting = argc == 3 && argv[1] == report;
    if (argc != 2 + (reporting ? 1 : 0)) {
        std::cerr << "usage: orvanta-includes [--report] FOLDERS\n";
        return 2;
    }
    try {
        const orv::tools::FolderList folders = orv::tools::FolderList::Read(argv[argc - 1]);
        const orv::tools::IncludeGraph graph(folders);
        if (reporting) graph.Report(std::cout);
        const auto problems = graph.Problems();
        for (const std::string& problem : problems) std::cerr << problem << "\n";
        return problems.empty() ? 0 : 1;
    } catch (const std::exception& error) {
        std::cerr << "orvanta-includes: " << error.what() << "\n";
        return 2;
    }
}
