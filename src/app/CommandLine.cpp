/*
 * Turns the program's arguments into a CommandLine and applies the options that concern the whole
 * process. Parse reads the arguments from left to right, then checks combinations of options once
 * all are known, so their order doesn't matter. The first problem found sets the error text and
 * ends parsing with nullopt. Apply is a separate step, so parsing alone changes no process-wide
 * state.
 */
#include "app/CommandLine.h"

#include <charconv>
#include <limits>
#include <memory>

#include "platform/cloud/HttpConnection.h"
#include "platform/files/Assets.h"
#include "platform/files/DataDirectory.h"
#include "platform/random/Random.h"
#include "platform/ui/Screen.h"
#include "rewards/AdjoeHandler.h"

namespace orv {
namespace {

// Each side 16 to 8192 pixels and no more pixels than 8192x4608 (8K UHD fits): a frame
// is drawn into memory, so the limit keeps it to about 150 MB.
constexpr int kMinSide = 16;
constexpr int kMaxSide = 8192;
// This is 37,748,736 pixels, about 151 MB at four bytes each. It is a limit of its own: 8192x8192
// passes both side checks but has 67,108,864 pixels and is refused.
constexpr long long kMaxPixels = 8192LL * 4608;

// Splits at the first 'x', so "1280x720" gives 1280 and 720. Width and height are written only
// when everything has passed, so a refused size leaves them as they were.
bool ParseSize(const std::string& text, int& width, int& height) {
    size_t x = text.find('x');
    if (x == std::string::npos) return false;
    auto parse = [](const char* from, const char* to, int& out) {
        auto [end, ec] = std::from_chars(from, to, out);
        // Requiring the number to end exactly at `to` refuses trailing text: in "1280x720x2" the
        // second number stops at the next 'x'. An empty side or one too big for an int fails
        // through `ec`.
        return ec == std::errc() && end == to && out >= kMinSide && out <= kMaxSide;
    };
    int w = 0, h = 0;
    if (!parse(text.data(), text.data() + x, w) || !parse(text.data() + x + 1, text.data() + text.size(), h)) return false;
    if (static_cast<long long>(w) * h > kMaxPixels) return false;
    width = w;
    height = h;
    return true;
}

}  // namespace

const char* CommandLine::Usage() {
    return "usage: orvanta [--gallery] [--screenshot FILE.png] [--size WxH] [--scene NAME] [--notch] [--data-dir DIR]\n"
           "               [--assets DIR] [--seed N] [--headless --script FILE] [--cloud URL] [--offline]\n"
           "               [--offerwall URL] [--allow-plain-http] [--clock UNIX] [--record FILE]";
}

std::optional<CommandLine> CommandLine::Parse(const std::vector<std::string>& args, std::string& error) {
    CommandLine out;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the next argument as the option's value and moves `i` past it, so the loop doesn't
        // read it as an option. An empty value counts as missing, while one that starts with
        // dashes is taken as it is. `a` stays bound to the option itself, so error texts can still
        // name it.
        auto value = [&](std::string& into) {
            if (i + 1 >= args.size() || args[i + 1].empty()) {
                error = a + " needs a value";
                return false;
            }
            into = args[++i];
            return true;
        };
        if (a == "--gallery") {
            out.gallery = true;
        } else if (a == "--notch") {
            out.notch = true;
        } else if (a == "--help" || a == "-h") {
            // Parsing goes on after this, so a later bad argument still gives an error instead of
            // help.
            out.help = true;
        } else if (a == "--screenshot") {
            if (!value(out.screenshot)) return std::nullopt;
        } else if (a == "--data-dir") {
            if (!value(out.dataDir)) return std::nullopt;
        } else if (a == "--assets") {
            if (!value(out.assetsDir)) return std::nullopt;
        } else if (a == "--cloud") {
            if (!value(out.cloudUrl)) return std::nullopt;
        } else if (a == "--offerwall") {
            if (!value(out.offerwallUrl)) return std::nullopt;
        } else if (a == "--allow-plain-http") {
            out.allowPlainHttp = true;
        } else if (a == "--offline") {
            out.offline = true;
        } else if (a == "--headless") {
            out.headless = true;
        } else if (a == "--script") {
            if (!value(out.script)) return std::nullopt;
        } else if (a == "--scene") {
            if (!value(out.scene)) return std::nullopt;
        } else if (a == "--seed") {
            std::string seed;
            if (!value(seed)) return std::nullopt;
            // Being unsigned, it accepts no minus sign, and a number beyond 64 bits is reported
            // through `ec`. Zero is a valid seed, distinct from no seed at all because the field
            // is optional.
            uint64_t n = 0;
            auto [end, ec] = std::from_chars(seed.data(), seed.data() + seed.size(), n);
            if (ec != std::errc() || end != seed.data() + seed.size()) {
                error = "--seed wants a whole number, got " + seed;
                return std::nullopt;
            }
            out.seed = n;
        } else if (a == "--clock") {
            std::string clock;
            if (!value(clock)) return std::nullopt;
            // 64 bits wide, so that a value just past the limit such as 2147483648 still parses
            // and is then refused by the range check, as -1 is.
            int64_t unix = 0;
            auto [end, ec] = std::from_chars(clock.data(), clock.data() + clock.size(), unix);
            if (ec != std::errc() || end != clock.data() + clock.size() || unix < 0 ||
                unix > std::numeric_limits<int32_t>::max()) {
                error = "--clock wants Unix seconds (0 to 2147483647), got " + clock;
                return std::nullopt;
            }
            out.clock = unix;
        } else if (a == "--record") {
            if (!value(out.record)) return std::nullopt;
        } else if (a == "--size") {
            std::string size;
            if (!value(size)) return std::nullopt;
            if (!ParseSize(size, out.width, out.height)) {
                error = "--size wants WIDTHxHEIGHT (16 to 8192 each, at most 8192x4608 pixels in all), got " + size;
                return std::nullopt;
            }
        } else {
            error = "unknown option " + a;
            return std::nullopt;
        }
    }
    // Together with the last check below, this makes --script and --headless valid only as a pair.
    if (!out.script.empty() && !out.headless) {
        error = "--script runs headless: add --headless";
        return std::nullopt;
    }
    // Checked after the loop because --allow-plain-http may come after --cloud.
    if (!out.allowPlainHttp && platform::HttpConnection::IsCleartextRemote(out.cloudUrl)) {
        error = "--cloud " + out.cloudUrl +
                ": plain http to another machine sends the sign-in token unencrypted; use https, or add "
                "--allow-plain-http";
        return std::nullopt;
    }
    // Comes before the check for a missing script, so --record with a lone --headless reports the
    // recording conflict.
    if (!out.record.empty() && (out.headless || !out.screenshot.empty())) {
        error = "--record writes what a player does in a window: leave out --headless and --screenshot";
        return std::nullopt;
    }
    if (out.headless && out.script.empty()) {
        error = "--headless needs --script FILE";
        return std::nullopt;
    }
    return out;
}

// Empty folder options and an absent seed leave the current settings alone, but the notch and the
// offerwall endpoint are set on each call, even to off or empty. Options such as the size, scene,
// clock and script are not acted on here.
void CommandLine::Apply() const {
    if (!dataDir.empty()) platform::DataDirectory::Set(dataDir);
    if (!assetsDir.empty()) platform::Assets::SetDirectory(assetsDir);
    if (seed) platform::Random::SetShared(std::make_unique<platform::MersenneRandom>(*seed));
    platform::ui::Screen::SetNotchEmulation(notch);
    AdjoeHandler::endpoint = OfferwallEndpoint();
}

}  // namespace orv
