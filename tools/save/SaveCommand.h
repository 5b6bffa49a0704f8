#pragma once
#include <ostream>
#include <string>
#include <vector>

namespace orv {

// The orvanta-save command line:
//   show FILE   prints the record in a save file as JSON (absent values as null); a file the
//               game cannot read prints the reason and exits with 1
//   new FILE    writes a record with every default
// Returns the exit code; 2 for a wrong command line.
class SaveCommand {
public:
    static int Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
};

}  // namespace orv
