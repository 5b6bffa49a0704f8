/*
 * Answers the perfect-play commands: the return of a variant, its strategy chart, and advice for
 * one dealt hand. Each command parses its options, finds the variant, loads the paytable document
 * and computes HoldValues at the maximum bet, then prints what it derives from them. Strategy and
 * Advise share VariantCommand and LoadChartInput, while Return has its own path because it also
 * accepts "all". Helpers that fail write one line to `err` and return nothing or nullptr, which
 * the commands turn into exit code 2.
 */
#include "StrategyCommand.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <memory>
#include <optional>
#include <ostream>
#include <utility>
#include <vector>

#include "PaytableCommand.h"
#include "platform/json/Json.h"
#include "rules/EnumExtensions.h"
#include "rules/Utils.h"
#include "strategy/CardText.h"
#include "strategy/GameReturn.h"
#include "strategy/HoldValues.h"
#include "strategy/StrategyChart.h"

namespace orv::tools {

namespace {

constexpr int kOk = 0;
constexpr int kError = 2;
// Pays per credit are taken at this bet, and the printed headings name it, so both change
// together.
constexpr int32_t kMaxBet = 5;

struct Options {
    std::vector<std::string> words;  // the arguments that are no option
    std::filesystem::path paytables;
    // Credits per credit bet; when unset, the royal pay of the loaded paytable is used.
    std::optional<double> royal;
    unsigned threads = 0;  // 0: every core
    bool json = false;
};

constexpr const char* kOptions = "--paytables FILE, --royal CREDITS, --threads N, --json";

// Options and words may come in any order, and a repeated option keeps its last value. Parsing
// starts at index 1 because args[0] is the command name.
std::optional<Options> ParseOptions(std::span<const std::string> args, const std::filesystem::path& shipped,
                                    std::ostream& err) {
    Options options{{}, shipped, std::nullopt, 0, false};
    for (size_t i = 1; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--json") {
            options.json = true;
            continue;
        }
        if (arg != "--paytables" && arg != "--royal" && arg != "--threads") {
            // Only a leading "--" marks an unknown option; an argument such as "-x" becomes a word
            // and is judged later as a variant or card.
            if (arg.rfind("--", 0) == 0) {
                err << "unknown option '" << arg << "' (" << kOptions << ")\n";
                return std::nullopt;
            }
            options.words.push_back(arg);
            continue;
        }
        if (i + 1 == args.size()) {
            err << arg << " needs a value\n";
            return std::nullopt;
        }
        // The next argument is taken as the value whatever it looks like, so "--paytables --json"
        // names a file called "--json". The extra increment keeps the loop from reading it again.
        const std::string& value = args[++i];
        if (arg == "--paytables") {
            options.paytables = value;
            continue;
        }
        if (arg == "--threads") {
            unsigned threads = 0;
            const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), threads);
            // from_chars stops at the first character it cannot use, so the end must be checked
            // too: "8x" parses as 8 but leaves the x and is refused. A sign is refused as well,
            // since the target is unsigned.
            if (ec != std::errc() || end != value.data() + value.size() || threads > 1024) {
                err << "bad --threads '" << value << "' (0 for every core, or 1 to 1024)\n";
                return std::nullopt;
            }
            options.threads = threads;
            continue;
        }
        double royal = 0.0;
        const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), royal);
        // from_chars also accepts "inf" and "nan", which the finite test keeps out of the
        // calculations. Zero is allowed.
        if (ec != std::errc() || end != value.data() + value.size() || !std::isfinite(royal) || royal < 0.0) {
            err << "bad --royal '" << value << "' (credits per credit bet, a number of at least 0)\n";
            return std::nullopt;
        }
        options.royal = royal;
    }
    return options;
}

// A GameMode name in any case ("jacksorbetter").
std::optional<GameMode> ParseVariant(const std::string& name, std::ostream& err) {
    const auto lower = [](std::string text) {
        // std::tolower is undefined for negative values other than EOF, and a plain char can be
        // negative, hence the cast to unsigned char.
        for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return text;
    };
    std::optional<GameMode> mode;
    for (int32_t value = 0; value < GameModeCount && !mode; ++value) {
        if (lower(EnumExtensions::GetName(static_cast<GameMode>(value))) == lower(name)) mode = static_cast<GameMode>(value);
    }
    if (!mode) err << "unknown variant '" << name << "' (a GameMode name such as DeucesWild)\n";
    return mode;
}

// The table of `mode`, or nullptr after one line on `err`.
const GameModePayout* TableOf(GameMode mode, const Payouts& document, std::ostream& err) {
    const GameModePayout* table = document.FindGameModePayoutByMode(mode);
    if (!table) err << "the paytables have no entry for " << EnumExtensions::GetName(mode) << '\n';
    return table;
}

// The options of a command whose words are VARIANT and `words - 1` more, and its variant;
// nothing after one line on `err`.
std::optional<Options> VariantCommand(std::span<const std::string> args, const std::filesystem::path& shipped,
                                      size_t words, const char* usage, GameMode& mode, std::ostream& err) {
    std::optional<Options> options = ParseOptions(args, shipped, err);
    if (!options) return std::nullopt;
    if (options->words.size() != words) {
        err << usage << '\n';
        return std::nullopt;
    }
    const std::optional<GameMode> parsed = ParseVariant(options->words[0], err);
    if (!parsed) return std::nullopt;
    mode = *parsed;
    return options;
}

// The perfect-play values of `mode` at the maximum bet.
HoldValues ValuesOf(GameMode mode, const GameModePayout& table) {
    return HoldValues(std::make_shared<HandTables>(mode), HoldValues::PaysPerCredit(table, kMaxBet));
}

// What a chart of `mode` is built from: the values of the options' paytables and the royal's
// pay per credit (the options' or the paytable's); nothing, having said why, when unusable.
struct ChartInput {
    std::shared_ptr<const HoldValues> values;
    double royal = 0;
};

// The document is local to this call; the result carries only the computed values and the royal
// pay.
std::optional<ChartInput> LoadChartInput(GameMode mode, const Options& options, std::ostream& err) {
    const std::optional<Payouts> document = PaytableCommand::Load(options.paytables, err);
    if (!document) return std::nullopt;
    const GameModePayout* table = TableOf(mode, *document, err);
    if (!table) return std::nullopt;
    auto values = std::make_shared<const HoldValues>(ValuesOf(mode, *table));
    // Read through `values` before the next line moves the pointer away.
    const double royal = options.royal.value_or(values->Royal());
    return ChartInput{std::move(values), royal};
}

std::string Fixed(double value, int decimals) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

// Prints the overall rate, then one row per hand category with its frequency and its share of the
// return. `royal` may differ from the table's own pay, so it is passed separately and used both in
// the calculation and in the royal's row.
void PrintReturn(GameMode mode, const HoldValues& values, double royal, const GameModePayout& table,
                 unsigned threads, std::ostream& out) {
    const GameReturn::Result result = GameReturn::Compute(values, royal, threads);
    out << EnumExtensions::GetName(mode) << ' ' << Fixed(result.rate * 100.0, 6) << " % with perfect play at "
        << kMaxBet << " credits, " << EnumExtensions::GetName(HoldValues::RoyalCategory(mode)) << " paying "
        << GameModePayout::FormatPayoutValue(static_cast<float>(royal))
        << " per credit (the double-up is left out: it is an even bet)\n";
    // Rows follow the paytable's order, each category once even if the table repeats it.
    // Categories known to the hand tables but without a row come after them, so that their
    // frequency is shown too.
    std::vector<Hand> order;
    for (const PayoutHandValue& row : table.hands) {
        if (std::find(order.begin(), order.end(), row.handID) == order.end()) order.push_back(row.handID);
    }
    for (const Hand hand : values.Tables().Categories()) {
        if (std::find(order.begin(), order.end(), hand) == order.end()) order.push_back(hand);
    }
    for (const Hand hand : order) {
        const auto index = static_cast<size_t>(hand);
        // The id comes from the document and may lie outside the array; a negative one turns into
        // a huge index and is skipped as well.
        if (index >= result.frequency.size()) continue;
        // The hand's share of the return: how often it comes times what it pays.
        const double pays = hand == HoldValues::RoyalCategory(mode) ? royal : values.PayTable()[index];
        // With a frequency of 0.000025, a pay of 800 and a rate of 1.0 the share is 0.000025 * 800
        // / 1.0 * 100 = 2 %. A rate of 0 prints 0 instead of dividing by it.
        out << "  " << EnumExtensions::GetName(hand) << ' ' << Fixed(result.frequency[index], 10) << ' '
            << Fixed(result.rate > 0.0 ? result.frequency[index] * pays / result.rate * 100.0 : 0.0, 4)
            << " % of the return\n";
    }
}

}  // namespace

int StrategyCommand::Return(std::span<const std::string> args, const std::filesystem::path& shipped,
                            std::ostream& out, std::ostream& err) {
    const std::optional<Options> options = ParseOptions(args, shipped, err);
    if (!options) return kError;
    if (options->words.size() != 1) {
        err << "usage: orvanta-paytables return VARIANT|all [--paytables FILE] [--royal CREDITS] [--threads N]\n";
        return kError;
    }
    std::vector<GameMode> modes;
    // "all" must be in lower case, unlike variant names, which match in any case.
    if (options->words[0] == "all") {
        for (int32_t value = 0; value < GameModeCount; ++value) modes.push_back(static_cast<GameMode>(value));
    } else {
        const std::optional<GameMode> mode = ParseVariant(options->words[0], err);
        if (!mode) return kError;
        modes.push_back(*mode);
    }
    const std::optional<Payouts> document = PaytableCommand::Load(options->paytables, err);
    if (!document) return kError;
    // Every table is looked up before anything is computed or printed, so a missing one ends the
    // command without partial output. The loop below relies on this when it dereferences the
    // lookup unchecked.
    for (const GameMode mode : modes) {
        if (!TableOf(mode, *document, err)) return kError;
    }
    for (const GameMode mode : modes) {
        const GameModePayout& table = *document->FindGameModePayoutByMode(mode);
        const HoldValues values = ValuesOf(mode, table);
        PrintReturn(mode, values, options->royal.value_or(values.Royal()), table, options->threads, out);
    }
    return kOk;
}

// Prints the chart section by section, then what playing it returns beside the return of perfect
// play. The two can differ because the chart is a list of rules, not a calculation for each hand.
int StrategyCommand::Strategy(std::span<const std::string> args, const std::filesystem::path& shipped,
                              std::ostream& out, std::ostream& err) {
    GameMode mode{};
    const std::optional<Options> options = VariantCommand(
        args, shipped, 1, "usage: orvanta-paytables strategy VARIANT [--paytables FILE] [--royal CREDITS]", mode, err);
    if (!options) return kError;
    const std::optional<ChartInput> input = LoadChartInput(mode, *options, err);
    if (!input) return kError;
    const std::shared_ptr<const HoldValues>& values = input->values;
    const double royal = input->royal;
    const StrategyChart chart = StrategyChart::Build(values, royal);
    out << EnumExtensions::GetName(mode) << " strategy at " << kMaxBet << " credits, "
        << EnumExtensions::GetName(HoldValues::RoyalCategory(mode)) << " paying "
        << GameModePayout::FormatPayoutValue(static_cast<float>(royal))
        << " per credit; play the first rule that matches (cost: pay per credit lost where the rule decides, "
           "by playing the next one)\n";
    for (const StrategyChart::Section& section : chart.Sections()) {
        // A section without a title gets no heading. Rule numbers start again at 1 in each
        // section, and Advise names rules by the same numbers.
        if (!section.title.empty()) out << "with " << section.title << ":\n";
        for (size_t r = 0; r < section.rules.size(); ++r) {
            const StrategyChart::Rule& rule = section.rules[r];
            char line[64];
            // Only the numbers go through the fixed buffer; the name is streamed, so its length
            // cannot cut it short.
            std::snprintf(line, sizeof line, "%4zu  %8.4f  ", r + 1, rule.cost);
            out << line << rule.name << '\n';
        }
    }
    out << "playing this chart: " << Fixed(chart.Return() * 100.0, 6) << " % (perfect: "
        << Fixed(chart.PerfectReturn() * 100.0, 6) << " %)\n";
    return kOk;
}

// Checks all five cards before loading the paytables, so a mistyped card is reported without that
// work. The chart's choice and the values of all holds are then computed separately from the same
// HoldValues and royal pay.
int StrategyCommand::Advise(std::span<const std::string> args, const std::filesystem::path& shipped,
                            std::ostream& out, std::ostream& err) {
    GameMode mode{};
    const std::optional<Options> options = VariantCommand(
        args, shipped, 6,
        "usage: orvanta-paytables advise VARIANT CARD CARD CARD CARD CARD [--paytables FILE] [--royal CREDITS] [--json]",
        mode, err);
    if (!options) return kError;
    const int jokers = Utils::JokerCount(mode);
    std::array<Card, 5> cards;
    int jokersDealt = 0;
    for (size_t i = 0; i < 5; ++i) {
        // words[0] is the variant, so card i is word i + 1.
        const std::string& text = options->words[i + 1];
        const std::optional<Card> card = CardText::Parse(text);
        if (!card) {
            err << "bad card '" << text << "' (rank A 2-9 T or 10 J Q K, then suit s h d c, either case; X for a joker)\n";
            return kError;
        }
        // Card number 14 is the joker. The count rises only for jokers and is compared at once: in
        // a variant with 1 joker the second X is refused, in one with none the first.
        if (card->CardNumber == 14 && ++jokersDealt > jokers) {
            err << EnumExtensions::GetName(mode) << " has " << (jokers == 0 ? "no" : std::to_string(jokers))
                << (jokers == 1 ? " joker" : " jokers") << " in its deck\n";
            return kError;
        }
        // Only the i cards already stored are searched, since the later slots have not been filled
        // yet. Jokers are exempt, as a deck may hold several and the count above limits them.
        if (card->CardNumber != 14 && std::find(cards.begin(), cards.begin() + static_cast<long>(i), *card) !=
                                          cards.begin() + static_cast<long>(i)) {
            err << "card " << text << " is dealt twice\n";
            return kError;
        }
        cards[i] = *card;
    }
    const std::optional<ChartInput> input = LoadChartInput(mode, *options, err);
    if (!input) return kError;
    const std::shared_ptr<const HoldValues>& values = input->values;
    const double royal = input->royal;
    // This and the chart's choice below are dereferenced without a test. They rely on the loop
    // above, which has refused unreadable cards, repeated cards and more jokers than the deck has.
    const std::array<int, 5> dealt = *HandTables::Indexes(cards, jokers);
    const StrategyChart chart = StrategyChart::Build(values, royal);
    const StrategyChart::Choice choice = *chart.Choose(cards);
    const StrategyChart::Section& section = chart.Sections()[static_cast<size_t>(choice.section)];
    const std::string rule = section.rules[static_cast<size_t>(choice.rule)].name;
    const auto holdText = [&](uint8_t held) { return CardText::FormatHold(cards, held); };
    // A hold is a bit mask with one bit per card; 31 is binary 11111, all five cards, so this
    // formats the complete hand.
    const std::string hand = CardText::FormatHold(cards, 31);
    // Five cards can each be kept or thrown away, which gives 2^5 = 32 holds, the empty one
    // included.
    const std::array<Hold, 32> ranked = values->Ranked(dealt, royal);
    if (options->json) {
        platform::Json holds = platform::Json::array();
        for (const Hold& hold : ranked) holds.push_back({{"held", holdText(hold.held)}, {"value", hold.value}});
        platform::Json answer = {{"variant", EnumExtensions::GetName(mode)},
                                 {"paytables", options->paytables.string()},
                                 {"royal", royal},
                                 {"hand", hand},
                                 {"rule", rule},
                                 {"ruleHeld", holdText(choice.held)},
                                 {"holds", holds}};
        // The key is present only when the rule's section has a title, so readers of the JSON must
        // treat it as optional.
        if (!section.title.empty()) answer["wilds"] = section.title;
        out << answer.dump(2) << '\n';
        return kOk;
    }
    out << EnumExtensions::GetName(mode) << ", " << options->paytables.filename().string() << ", "
        << EnumExtensions::GetName(HoldValues::RoyalCategory(mode)) << " paying "
        << GameModePayout::FormatPayoutValue(static_cast<float>(royal)) << " per credit: " << hand << '\n';
    // The rule index counts from 0 and is printed plus 1, to agree with the numbers in the
    // strategy listing.
    out << "chart: " << (section.title.empty() ? "" : "with " + section.title + ", ") << "rule "
        << choice.rule + 1 << ", " << rule << ": " << holdText(choice.held) << '\n';
    for (const Hold& hold : ranked) out << Fixed(hold.value, 6) << "  " << holdText(hold.held) << '\n';
    return kOk;
}

}  // namespace orv::tools
