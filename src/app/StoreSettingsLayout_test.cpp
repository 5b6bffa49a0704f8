#include <gtest/gtest.h>

#include "app/AppCore.h"
#include "app/PlayScriptTest.h"
#include "app/ScriptRunner.h"
#include "platform/ui/Screen.h"
#include "testing/LayoutRules.h"

namespace orv {
namespace {

using orv::testing::LayoutRules;
using platform::ui::Screen;

struct Size {
    const char* size;
    bool notch;
};
constexpr Size kSizes[] = {{"1280x720", false}, {"1024x768", false}, {"720x1280", false}, {"1080x2400", true}};

// Each screen: how a script gets there from the one before, and its named controls.
struct Screenful {
    const char* name;
    const char* script;
    std::vector<std::string> controls;
};
const Screenful kScreens[] = {
    {"store", "click StoreButton\nwait 1\n",
     {"StoreBack", "StoreBalanceBox", "StoreTitle", "StoreBonusButtonSlot", "DailyOffer", "WeeklyOffer", "StorePack1",
      "StorePack2", "StorePack3", "StorePack4", "StorePack5", "StorePack6", "StoreNote"}},
    {"settings", "click StoreBack\nwait 1\nclick SettingsButton\nwait 1\n",
     {"SettingsTitle", "SettingsCloseButton", "SoundSwitchLabel", "SoundSwitch", "MusicSwitchLabel", "MusicSwitch",
      "VibrationSwitchLabel", "VibrationSwitch", "NotificationsSwitchLabel", "NotificationsSwitch",
      "RestorePurchasesButton", "SupportButton", "SettingsVersionLabel", "SettingsUserIdLabel"}},
};

class StoreSettingsLayoutTest : public PlayScriptTest {
protected:
    void TearDown() override {
        Screen::SetNotchEmulation(false);
        Screen::SetSize(1280, 720);
    }
};

// At every screen size (the tall phone with its notch) the store's and the settings' controls
// sit inside the safe area, apart from each other, with their texts inside their boxes.
TEST_F(StoreSettingsLayoutTest, ControlsKeepTheLayoutRulesAtEverySize) {
    for (const Size& size : kSizes) {
        std::vector<std::string> violations;
        const auto afterScript = [&](AppCore& core, ScriptRunner& runner, std::string& error) {
            for (const Screenful& screen : kScreens) {
                auto commands = ScriptRunner::Parse(screen.script, error);
                if (!commands || !runner.Run(*commands, error)) return false;
                for (const std::string& v : LayoutRules(Screen::SafeArea()).Controls(screen.controls).Check(core.Stage()))
                    violations.push_back(std::string(screen.name) + ": " + v);
            }
            return true;
        };
        std::ofstream(dir.Path() / "script.txt") << kCollectWelcome;
        std::vector<std::string> args{"--headless", "--script", Path("script.txt"), "--size", size.size, "--seed", "1",
                                      "--clock", "1800000000"};
        if (size.notch) args.push_back("--notch");
        ASSERT_EQ(PlayHere(args, ORV_ASSETS_DIR, afterScript), 0) << size.size << "\n" << Read("err.txt");
        EXPECT_TRUE(violations.empty()) << size.size << (size.notch ? " with the notch" : "") << ":\n"
                                        << LayoutRules::Join(violations);
        std::filesystem::remove_all(dir.Path() / "data");
    }
}

}  // namespace
}  // namespace orv
