#include <iostream>
#include <string>
#include <vector>

#include "app/AppHost.h"
#include "app/CommandLine.h"
#include "app/Gallery.h"
#include "platform/files/Assets.h"
#include "platform/files/DataDirectory.h"
#include "platform/ui/Screen.h"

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
    if (!options->dataDir.empty()) orv::platform::DataDirectory::Set(options->dataDir);
    if (!options->assetsDir.empty()) orv::platform::Assets::SetDirectory(options->assetsDir);
    orv::platform::ui::Screen::SetNotchEmulation(options->notch);
    if (!options->gallery) {
        std::cout << "The game table is not built yet; what runs today is the developer gallery: orvanta --gallery\n";
        return 0;
    }
    return orv::AppHost::Run(*options, orv::Gallery::Create);
}
