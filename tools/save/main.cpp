#include <iostream>

#include "SaveCommand.h"
#include "platform/log/Log.h"

int main(int argc, char** argv) {
    // The command reports for itself; the game's log lines would only add noise.
    orv::platform::Log::SetStderrEnabled(false);
    return orv::SaveCommand::Run({argv + 1, argv + argc}, std::cout, std::cerr);
}
