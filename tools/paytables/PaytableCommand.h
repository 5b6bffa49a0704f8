#pragma once
#include <filesystem>
#include <iosfwd>
#include <span>
#include <string>

namespace orv::tools {

// The orvanta-paytables command line:
//   check [FILE]         content rules of FILE (default: the shipped paytables)
//   stats VARIANT|all    every hand of the variant's deck by category, with its pay
// Exit codes: 0 done / ok, 1 check found problems, 2 bad arguments or unusable file.
class PaytableCommand {
public:
    // `args` excludes the program name; `shipped` is the default paytable document.
    static int Run(std::span<const std::string> args, const std::filesystem::path& shipped, std::ostream& out,
                   std::ostream& err);
};

}  // namespace orv::tools
