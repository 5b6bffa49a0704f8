#pragma once
#include <filesystem>
#include <iosfwd>
#include <span>
#include <string>

namespace orv::tools {

// The perfect-play commands of orvanta-paytables:
//   return VARIANT|all [--paytables FILE] [--royal CREDITS] [--threads N]
//       the return with perfect play at the maximum bet, and how often each final
//       category comes under that play and its share of the return
//   strategy VARIANT [--paytables FILE] [--royal CREDITS]
//       the strategy chart derived from the hold values, each rule with its cost, and
//       the return of playing it beside perfect play
//   advise VARIANT CARD x5 [--paytables FILE] [--royal CREDITS] [--json]
//       a header (variant, paytable, royal flush), the chart's rule for the hand, and
//       the 32 holds of the hand, best first, with their values per credit
// --royal prices the royal flush (the jackpot's category) per credit bet, e.g. a
// progressive jackpot of 4000 coins on a 5-coin bet is 800. Exit 2 for bad arguments.
class StrategyCommand {
public:
    // `args` starts with the command name.
    static int Return(std::span<const std::string> args, const std::filesystem::path& shipped, std::ostream& out,
                      std::ostream& err);
    static int Strategy(std::span<const std::string> args, const std::filesystem::path& shipped, std::ostream& out,
                        std::ostream& err);
    static int Advise(std::span<const std::string> args, const std::filesystem::path& shipped, std::ostream& out,
                      std::ostream& err);
};

}  // namespace orv::tools
