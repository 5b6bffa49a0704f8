/*
 * Starts the program from its command line and picks one way to run: the help text, the gallery, a
 * headless game or the windowed game. The exit code is 2 for a bad command line and 1 for unusable
 * paytables; otherwise it comes from the chosen runner.
 */
#include <iostream>
#include <string>
#include <vector>

#include "app/AppHost.h"
#include "app/CommandLine.h"
#include "app/Gallery.h"
#include "app/Game.h"
#include "app/HeadlessGame.h"
#include "platform/files/Assets.h"
#include "rules/GameManagmentSettings.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    auto options = orv::CommandLine::Parse(args, error);
    if (!options) {
        std::cerr << "orvanta: " << error << "\n" << orv::CommandLine::Usage() << "\n";
        return 2;
    }
    if (options->help) {
        std::cout << orv::CommandLine::Usage() << "\n";
        return 0;
    }
    options->Apply();
    // The gallery branches off before the paytable check, so it opens even when the paytables have
    // a problem.
    if (options->gallery) return orv::AppHost::Run(*options, orv::Gallery::Create);
    // A game without usable paytables would take bets and pay nothing.
    if (const std::string& problem = orv::GameManagmentSettings::Instance().problem; !problem.empty()) {
        std::cerr << "orvanta: " << orv::platform::Assets::PathOf(orv::GameManagmentSettings::PaytablesAssetName).string()
                  << ": " << problem << "\n";
        return 1;
    }
    // Asking for a screenshot selects the headless game even without the headless option.
    if (options->headless || !options->screenshot.empty()) return orv::HeadlessGame::Run(*options);
    return orv::AppHost::Run(*options, orv::Game::Factory(false, {options->cloudUrl, options->offline, options->allowPlainHttp}));
}
