/*
 * Runs the paytable command line: Run picks the command from the first argument and turns its
 * outcome into an exit code. The check and stats commands are handled here, the perfect-play ones
 * go to StrategyCommand, which loads its documents through the same Load. Results, including the
 * problems that check finds, go to `out`; usage and loading errors go to `err`.
 */
#include "PaytableCommand.h"

#include <optional>
#include <ostream>

#include "HandCensus.h"
#include "PaytableCheck.h"
#include "StrategyCommand.h"
#include "platform/files/Assets.h"
#include "rules/EnumExtensions.h"
#include "rules/Payouts.h"

namespace orv::tools {

namespace {

constexpr int kOk = 0;
constexpr int kProblems = 1;
constexpr int kError = 2;
constexpr const char* kUsage =
    "usage: orvanta-paytables check [FILE] | stats VARIANT|all | return VARIANT|all [OPTIONS] | "
    "strategy VARIANT [OPTIONS] | advise VARIANT CARD x5 [OPTIONS]; OPTIONS: --paytables FILE, --royal CREDITS";

int Check(const std::filesystem::path& path, std::ostream& out, std::ostream& err) {
    const std::optional<Payouts> document = PaytableCommand::Load(path, err);
    if (!document) return kError;
    // Evaluated only once the document has loaded, because the returned categories come from going
    // through every hand of each deck.
    const std::vector<std::string> problems = PaytableCheck::Problems(*document, PaytableCheck::ReturnedCategories());
    if (problems.empty()) {
        out << "ok\n";
        return kOk;
    }
    for (const std::string& problem : problems) out << problem << '\n';
    return kProblems;
}

void PrintStats(GameMode mode, const Payouts& document, std::ostream& out) {
    const HandCensus::Counts counts = HandCensus::Count(mode);
    const GameModePayout* table = document.FindGameModePayoutByMode(mode);
    uint64_t total = 0;
    for (int32_t value = 0; value < HandCount; ++value) {
        const uint64_t count = counts[static_cast<size_t>(value)];
        // Categories the variant never returns are left out. They add nothing, so the total is
        // still the number of hands in the deck: 2,598,960 for 52 cards without a joker.
        if (count == 0) continue;
        const Hand hand = static_cast<Hand>(value);
        // A variant without a table still gets its counts, with a pay of 0 on each row.
        const float pay = table ? table->FindPayoutHandValueByHand(hand, 0) : 0.0f;
        out << EnumExtensions::GetName(hand) << ' ' << count << ' ' << GameModePayout::FormatPayoutValue(pay) << '\n';
        total += count;
    }
    out << "total " << total << '\n';
}

int Stats(const std::string& variant, const std::filesystem::path& shipped, std::ostream& out, std::ostream& err) {
    std::optional<GameMode> only;
    // The name is settled before the document is read, so an unknown variant is reported without
    // touching the file.
    if (variant != "all") {
        only = EnumExtensions::ParseGameMode(variant);
        if (!only) {
            err << "unknown variant '" << variant << "' (a GameMode name such as DeucesWild, or all)\n";
            return kError;
        }
    }
    const std::optional<Payouts> document = PaytableCommand::Load(shipped, err);
    if (!document) return kError;
    if (only) {
        PrintStats(*only, *document, out);
        return kOk;
    }
    for (int32_t value = 0; value < GameModeCount; ++value) {
        const GameMode mode = static_cast<GameMode>(value);
        out << EnumExtensions::GetName(mode) << '\n';
        PrintStats(mode, *document, out);
    }
    return kOk;
}

}  // namespace

std::optional<Payouts> PaytableCommand::Load(const std::filesystem::path& path, std::ostream& err) {
    const std::optional<std::string> text = platform::ReadFileText(path);
    if (!text) {
        err << "cannot read " << path.string() << '\n';
        return std::nullopt;
    }
    // Filled by the parser when it rejects the text, and printed after the path as the one error
    // line.
    std::string reason;
    std::optional<Payouts> document = Payouts::FromJsonText(*text, &reason);
    if (!document) err << path.string() << ": " << reason << '\n';
    return document;
}

int PaytableCommand::Run(std::span<const std::string> args, const std::filesystem::path& shipped, std::ostream& out,
                         std::ostream& err) {
    // A known command with the wrong number of arguments falls through to the usage line and exit
    // code 2.
    if (!args.empty() && args[0] == "check" && args.size() <= 2) {
        return Check(args.size() == 2 ? std::filesystem::path(args[1]) : shipped, out, err);
    }
    if (!args.empty() && args[0] == "stats" && args.size() == 2) return Stats(args[1], shipped, out, err);
    // The whole argument list is passed on, command name included; StrategyCommand skips the first
    // entry itself.
    if (!args.empty() && args[0] == "return") return StrategyCommand::Return(args, shipped, out, err);
    if (!args.empty() && args[0] == "strategy") return StrategyCommand::Strategy(args, shipped, out, err);
    if (!args.empty() && args[0] == "advise") return StrategyCommand::Advise(args, shipped, out, err);
    err << kUsage << '\n';
    return kError;
}

}  // namespace orv::tools
