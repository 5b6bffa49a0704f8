#pragma once
#include <filesystem>
#include <iosfwd>
#include <optional>
#include <span>
#include <string>

#include "rules/Payouts.h"

namespace orv::tools {

// The orvanta-paytables command line:
//   check [FILE]         content rules of FILE (default: the shipped paytables)
//   stats VARIANT|all    every hand of the variant's deck by category, with its pay
//   return, advise       perfect play (StrategyCommand)
// Exit codes: 0 done / ok, 1 check found problems, 2 bad arguments or unusable file.
class PaytableCommand {
public:
    // `args` excludes the program name; `shipped` is the default paytable document.
    static int Run(std::span<const std::string> args, const std::filesystem::path& shipped, std::ostream& out,
                   std::ostream& err);

    // The paytable document at `path`; nothing, with one line on `err`, when it cannot
    // be read or is no paytable document.
    static std::optional<Payouts> Load(const std::filesystem::path& path, std::ostream& err);
};

}  // namespace orv::tools
