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

// Each screen: how a script gets there from the one before, its named controls, the pairs of
// them that overlap by design and the controls shown only on an upright screen.
struct Screenful {
    const char* name;
    const char* script;
    std::vector<std::string> controls;
    std::vector<std::pair<std::string, std::string>> overlaps;
    std::vector<std::string> uprightOnly = {};
};

class StoreSettingsLayoutTest : public PlayScriptTest {
protected:
    void TearDown() override {
        Screen::SetNotchEmulation(false);
        Screen::SetSize(1280, 720);
    }
    // Plays `script` at `size`, then walks through `screens`, checking each; the violations
    // are prefixed with the screen's name.
    std::vector<std::string> Check(const Size& size, const std::string& script, const std::vector<Screenful>& screens,
                                   const std::string& clock = "1800000000") {
        std::vector<std::string> violations;
        const auto afterScript = [&](AppCore& core, ScriptRunner& runner, std::string& error) {
            for (const Screenful& screen : screens) {
                auto commands = ScriptRunner::Parse(screen.script, error);
                if (!commands || !runner.Run(*commands, error)) return false;
                LayoutRules rules(Screen::SafeArea());
                rules.Controls(screen.controls);
                if (Screen::Height() > Screen::Width()) rules.Controls(screen.uprightOnly);
                for (const auto& [a, b] : screen.overlaps) rules.AllowOverlap(a, b);
                for (const std::string& v : rules.Check(core.Stage())) violations.push_back(std::string(screen.name) + ": " + v);
            }
            return true;
        };
        std::ofstream(dir.Path() / "script.txt") << script;
        std::vector<std::string> args{"--headless", "--script", Path("script.txt"), "--size", size.size, "--seed", "1",
                                      "--clock", clock};
        if (size.notch) args.push_back("--notch");
        EXPECT_EQ(PlayHere(args, ORV_ASSETS_DIR, afterScript), 0) << size.size << "\n" << Read("err.txt");
        return violations;
    }
    static std::string Where(const Size& size) { return std::string(size.size) + (size.notch ? " with the notch" : ""); }
};

// At every screen size (the tall phone with its notch) the store's, the settings' and the
// winners list's controls sit inside the safe area, apart from each other, with their texts
// inside their boxes.
TEST_F(StoreSettingsLayoutTest, StoreSettingsAndWinnersKeepTheLayoutRulesAtEverySize) {
    const std::vector<Screenful> screens = {
        {"store", "click StoreButton\nwait 1\n",
         {"StoreBack", "StoreBalanceBox", "StoreTitle", "StoreBonusButtonSlot", "DailyOffer", "WeeklyOffer", "StorePack1",
          "StorePack2", "StorePack3", "StorePack4", "StorePack5", "StorePack6", "StoreNote"},
         {},
         {"StoreRVCard"}},
        {"store sheet", "click StorePack2Buy\nwait 0.5\n",
         {"StoreSheetStore", "StoreSheetProduct", "StoreSheetPrice", "StoreSheetKind", "StoreSheetBuy", "StoreSheetCancel"},
         {}},
        {"settings", "click StoreSheetCancel\nwait 0.5\nclick StoreBack\nwait 1\nclick SettingsButton\nwait 1\n",
         {"SettingsTitle", "SettingsCloseButton", "SoundSwitchLabel", "SoundSwitch", "MusicSwitchLabel", "MusicSwitch",
          "VibrationSwitchLabel", "VibrationSwitch", "NotificationsSwitchLabel", "NotificationsSwitch",
          "RestorePurchasesButton", "SupportButton", "SettingsVersionLabel", "SettingsUserIdLabel"},
         {}},
        {"winners", "key Escape\nwait 1\nclick JackpotWinnersButton\nwait 1\n",
         {"JackpotWinnersHeader", "JackpotWinnersList", "JackpotWinnersListClose"},
         {}},
    };
    for (const Size& size : kSizes) {
        const auto violations = Check(size, kCollectWelcome, screens);
        EXPECT_TRUE(violations.empty()) << Where(size) << ":\n" << LayoutRules::Join(violations);
        std::filesystem::remove_all(dir.Path() / "data");
    }
}

// The sale popup (a second start of a player who claimed the day's calendar reward) and the
// store popup it leads to.
TEST_F(StoreSettingsLayoutTest, SaleAndStorePopUpsKeepTheLayoutRulesAtEverySize) {
    const std::string firstStart =
        "wait 1\nclick WelcomePopUpClaimButton\nwait 5\nclick CalendarAnnouncmentClose\nwait 1\nclick CalendarCard1\n"
        "wait 5\nclickif CalendarClose\nwait 1\nclickif EpicJackpotAnouncmentOk\nwait 1\n";
    const std::vector<Screenful> screens = {
        {"sale", "wait 3\n", {"SalePanelTitle", "SaleOffer", "SaleOfferBuy", "SaleMorePacks", "SaleClose"}, {}},
        {"store popup", "click SaleMorePacks\nwait 1\n",
         {"ShopPanelTitle", "ShopBonus", "ShopPack1", "ShopPack2", "ShopPack3", "ShopPack4", "ShopPack5", "ShopPack6",
          "ShopNote", "ShopClose"},
         {{"ShopPanelTitle", "ShopBonus"}}},
    };
    for (const Size& size : kSizes) {
        EXPECT_TRUE(Check(size, firstStart, {}).empty());
        const auto violations = Check(size, "", screens, "1800000600");
        EXPECT_TRUE(violations.empty()) << Where(size) << ":\n" << LayoutRules::Join(violations);
        std::filesystem::remove_all(dir.Path() / "data");
    }
}

}  // namespace
}  // namespace orv
