// libFuzzer target for the play-script parser, debug commands enabled: any text is a list of
// commands or an error naming a line; every command read keeps its line number in order.
#include <cstdlib>

#include "app/ScriptRunner.h"
#include "testing/FuzzInput.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    ::setenv("ORVANTA_DEBUG_MENU", "1", 1);
    orv::testing::QuietFuzzLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string error;
    const auto commands = orv::ScriptRunner::Parse(std::string(orv::testing::FuzzText(data, size)), error);
    if (!commands) {
        if (!error.starts_with("line ")) __builtin_trap();
        return 0;
    }
    int line = 0;
    for (const auto& command : *commands) {
        if (command.line <= line || command.verb.empty()) __builtin_trap();
        line = command.line;
    }
    return 0;
}
