/*
 * Passes the arguments without the program name and the shipped paytables' path to
 * PaytableCommand::Run, whose result becomes the exit status.
 */
#include <iostream>
#include <string>
#include <vector>

#include "PaytableCommand.h"
#include "platform/files/Assets.h"
#include "rules/GameManagmentSettings.h"

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    const auto shipped = orv::platform::Assets::PathOf(orv::GameManagmentSettings::PaytablesAssetName);
    return orv::tools::PaytableCommand::Run(args, shipped, std::cout, std::cerr);
}
