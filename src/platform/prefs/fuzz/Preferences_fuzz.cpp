// libFuzzer target for the preferences file: any content opens (unreadable is empty), and a
// store opened from it saves and opens again with the same values.
#include "platform/prefs/Preferences.h"
#include "testing/FuzzInput.h"

using orv::platform::Preferences;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    orv::testing::QuietFuzzLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto file = orv::testing::WriteFuzzFile("preferences.json", orv::testing::FuzzText(data, size));
    Preferences store(file);
    const std::string provider = store.GetString("LoginProvider");
    const int32_t number = store.GetInt("LoginProvider", -7);
    store.SetString("fuzz", "value");
    if (!store.Save()) __builtin_trap();
    const Preferences again(file);
    if (again.GetString("LoginProvider") != provider || again.GetInt("LoginProvider", -7) != number ||
        again.GetString("fuzz") != "value") {
        __builtin_trap();
    }
    return 0;
}
