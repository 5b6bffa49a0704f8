/*
 * Plays rounds of the card table from test code. SetUp first puts the shared state in place
 * (assets folder, player data, random source, screen size, game mode) and then builds the stage
 * and the table on top of it. The helpers work on the live objects: they stack the deck, call the
 * manager, let the runtime advance and read back state, balance and texts.
 */
#pragma once
// A table over a fresh data manager (temporary data folder, fake collaborators), a headless
// stage and silent audio driven by a manual clock, and a seeded deck. Test builds only.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/HeadlessAudioPlayer.h"
#include "platform/audio/SoundSynth.h"
#include "platform/files/Assets.h"
#include "platform/random/Random.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/Button.h"
#include "platform/ui/PictureRegistry.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Stage.h"
#include "platform/ui/Text.h"
#include "table/CardHandler.h"
#include "table/GamePlayManager.h"
#include "table/GamePlaySceneUIManager.h"
#include "testing/playerdata/FakeCollaborators.h"

namespace orv::testing {

// Fonts() and ScreenSize() are asked during SetUp and TableRenderer() at each BuildTable, so an
// override must be able to answer by then.
class TableTest : public PlayerDataTest {
protected:
    static constexpr uint64_t kStartCoins = 100000;

    void SetUp() override {
        platform::Assets::SetDirectory(ORV_ASSETS_DIR);
        PlayerDataTest::SetUp();
        Collaborators::Shared().BackendHandler = &claiming;
        // The fixed seed gives each test the same sequence of random numbers, so a failure can be
        // repeated.
        platform::Random::SetShared(std::make_unique<platform::MersenneRandom>(20261224));
        platform::ui::Screen::SetSize(ScreenSize().x, ScreenSize().y);
        audio.AddClip("fireworks", platform::SoundSynth::Make("fireworks"));
        stage = std::make_unique<platform::ui::Stage>(pictures, Fonts());
        // The callback uses `stage`, so its registration is kept and TearDown drops it before the
        // stage goes.
        stageFrame = runtime.OnUpdate([this] {
            stage->Update(static_cast<float>(runtime.DeltaTime()), static_cast<float>(runtime.UnscaledDeltaTime()));
        });
        // Balance and bet settings are written before BuildTable, so the table is built with them.
        Data().backend.userData.TotalCoins = kStartCoins;
        Data().localSettings.CoinDenomination = 5;
        Data().localSettings.CreditBetIndex = 1;
        Data().localSettings.CardFlipSpeed = 1;
        DataManager::CurrentGameMode = mode;
        BuildTable();
    }

    // Goes from user to used: the table sits on a canvas of the stage, and the frame callback
    // reads the stage.
    void TearDown() override {
        ui.reset();
        stageFrame.Reset();
        stage.reset();
        platform::Random::SetShared(nullptr);
        PlayerDataTest::TearDown();
    }

    // May be called again to build a new table over the same data. The old table goes first, while
    // its canvas still exists.
    void BuildTable() {
        ui.reset();
        TableServices services{runtime, *stage, pictures, TableRenderer(),
                               [this](const std::string& clip) { sounds.push_back(clip); }, [] {}, {}, &audio};
        if (canvas) stage->RemoveCanvas(*canvas);
        canvas = &stage->AddCanvas(GamePlaySceneUIManager::kCanvas, 10);
        ui = std::make_unique<GamePlaySceneUIManager>(services, *canvas);
        ui->Display(true);
        stage->Layout();
    }

    // Drawing screens override these; logic tests lay out without fonts or renderer.
    virtual platform::ui::FontProvider* Fonts() { return nullptr; }
    virtual platform::ui::Renderer* TableRenderer() { return nullptr; }
    virtual platform::ui::Vec2 ScreenSize() const { return {1280, 720}; }

    GamePlayManager& Manager() { return *ui->gamePlayManager; }
    CardHandler& Cards() { return *ui->cardHandler; }
    GameState State() { return Manager().State(); }
    uint64_t Balance() { return Data().backend.userData.TotalCoins; }
    // Lets every turn, reveal and count-up finish.
    void Settle(double seconds = 20) { runtime.Advance(seconds, 30); }
    platform::ui::Button& ButtonNamed(const std::string& name) {
        auto* b = stage->FindAs<platform::ui::Button>(name);
        EXPECT_NE(b, nullptr) << name;
        return *b;
    }
    // A missing text comes back as "<no NAME>", so a failed comparison shows which one was absent.
    std::string TextOf(const std::string& name) {
        auto* t = stage->FindAs<platform::ui::Text>(name);
        return t ? t->GetText() : "<no " + name + ">";
    }
    // The next cards drawn, first drawn first.
    void StackDeck(std::vector<Card> next) {
        // Cards are drawn from the end of the list: {A, B, C} is stored as C, B, A, and A comes
        // first.
        std::reverse(next.begin(), next.end());
        Cards().SetCards(next);
    }
    // Deals `dealt`, holds `holds` (positions), draws the replacements `drawn` and settles.
    void PlayRound(std::vector<Card> dealt, std::vector<int> holds, std::vector<Card> drawn) {
        // The deck is stacked twice, since each call sets new cards. Holding {0, 2} of five cards
        // leaves three for `drawn` to supply.
        StackDeck(std::move(dealt));
        Manager().OnDeal();
        Settle();
        for (int h : holds) Cards().cardSlots[static_cast<size_t>(h)]->DidClicked();
        StackDeck(std::move(drawn));
        Manager().OnDraw();
        Settle();
    }

    // Read in SetUp; a derived fixture must change it before that runs, or call BuildTable after
    // setting the mode itself.
    GameMode mode = GameMode::JacksOrBetter;
    platform::Runtime runtime;
    // Follows the runtime's unscaled time.
    platform::HeadlessAudioPlayer audio{[this] { return runtime.UnscaledTime(); }};
    platform::ui::PictureRegistry pictures;
    std::unique_ptr<platform::ui::Stage> stage;
    platform::Runtime::Registration stageFrame;
    ClaimingBackend claiming;
    // Names of the clips the table asked to play, in order.
    std::vector<std::string> sounds;
    // Owned by the stage; null until the first BuildTable.
    platform::ui::Canvas* canvas = nullptr;
    std::unique_ptr<GamePlaySceneUIManager> ui;
};

}  // namespace orv::testing
