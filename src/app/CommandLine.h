#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace orv {

// What the orvanta command line asks for.
struct CommandLine {
    bool gallery = false;
    bool help = false;
    bool notch = false;  // emulate a phone's notch in the safe area
    std::string screenshot;  // empty: open a window
    int width = 1280;
    int height = 720;
    std::string dataDir;
    std::string assetsDir;
    std::string cloudUrl;  // an orvanta-cloud server; empty: the embedded backend
    bool allowPlainHttp = false;  // --cloud may be plain http to another machine
    std::string offerwallUrl;  // the offerwall's web endpoint
    bool offline = false;  // embedded backend: start with no network
    bool headless = false;   // no window: SDL's dummy driver, a manual clock, silent audio
    std::string script;      // headless: the play script to run
    std::optional<uint64_t> seed;  // seeds the shared random generator
    std::string scene;       // the scene shown (screenshots), empty: the lobby
    std::optional<int64_t> clock;  // the game clock's start (Unix seconds); unset: the wall time
    std::string record;      // window: the play script the player's taps and keys are written to

    // nullopt with `error` set for an unknown option, a missing value or a bad size.
    static std::optional<CommandLine> Parse(const std::vector<std::string>& args, std::string& error);
    static const char* Usage();
    // Sets what the options ask of the whole process: the data and content folders, the shared
    // random generator's seed, the notch emulation and the offerwall's endpoint.
    void Apply() const;
    // offerwallUrl, else the cloud server's own offerwall; empty (none) with the embedded backend.
    const std::string& OfferwallEndpoint() const { return offerwallUrl.empty() ? cloudUrl : offerwallUrl; }
};

}  // namespace orv
