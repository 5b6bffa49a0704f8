/*
 * Checks loading, unloading, delayed destruction and extensions of scenes on a real Stage. The
 * fixture registers three scenes whose buttons share one place, so a hit test at a single point
 * tells which scene lies on top. The destruction counters rise when a scene object dies, not when
 * its canvases leave the stage, which lets the tests tell the two steps apart.
 */
#include <gtest/gtest.h>

#include "platform/ui/Button.h"
#include "platform/ui/SceneManager.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Stage.h"
#include "platform/ui/UiTestDoubles.h"

namespace orv::platform::ui {
namespace {

// A scene with one canvas holding one button; counts its destructions.
class TestScene : public Scene {
public:
    TestScene(Stage& stage, std::string name, int sortOrder, int* destroyed)
        : Scene(stage, name), destroyed_(destroyed) {
        // The base class took a copy of name, so it is still intact here: "MenuScene" gives
        // "MenuSceneCanvas" and "MenuSceneButton".
        Canvas& canvas = AddCanvas(name + "Canvas", sortOrder);
        button = &canvas.Add<Button>(name + "Button");
        button->Place({0, 0}, {0, 0}, {0, 0}, {100, 100});
    }
    ~TestScene() override { ++*destroyed_; }
    Button* button;

private:
    int* destroyed_;
};

class SceneManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        Screen::SetSize(800, 600);
        for (const char* name : {"MenuScene", "GamePlayScene", "SettingsSliderScene"}) {
            // The captured name points to a string literal, so it stays valid after the loop.
            // Indexing the map creates the counter on the first build, and std::map keeps its
            // address when other names are added.
            scenes.Register(name, [this, name](Stage& s) {
                return std::make_unique<TestScene>(s, name, 0, &destroyed[name]);
            });
        }
    }
    bool CanvasShown(const std::string& name) { return stage.FindCanvas(name) != nullptr; }

    testing::FixedFonts fonts;
    PictureRegistry pictures;
    Stage stage{pictures, &fonts};
    // Declared after the stage and so destroyed before it, because unloading still calls into the
    // stage.
    SceneManager scenes{stage};
    std::map<std::string, int> destroyed;
};

TEST_F(SceneManagerTest, SingleReplacesEverythingAdditiveStacks) {
    EXPECT_EQ(scenes.ScenesInBuild(), (std::vector<std::string>{"MenuScene", "GamePlayScene", "SettingsSliderScene"}));
    ASSERT_NE(scenes.LoadScene("MenuScene"), nullptr);
    ASSERT_NE(scenes.LoadScene("GamePlayScene", LoadSceneMode::Single), nullptr);
    // The earlier scene's canvases leave the stage at once.
    EXPECT_FALSE(CanvasShown("MenuSceneCanvas"));
    EXPECT_TRUE(CanvasShown("GamePlaySceneCanvas"));

    Scene* menu = scenes.LoadScene("MenuScene", LoadSceneMode::Additive);
    scenes.LoadScene("SettingsSliderScene", LoadSceneMode::Additive);
    EXPECT_EQ(scenes.LoadedScenes(), (std::vector<std::string>{"GamePlayScene", "MenuScene", "SettingsSliderScene"}));
    // Loading an already loaded scene additively keeps the one there.
    EXPECT_EQ(scenes.LoadScene("MenuScene", LoadSceneMode::Additive), menu);
    EXPECT_EQ(scenes.LoadedAs<TestScene>("MenuScene"), menu);
    // Layout places the nodes before the hit tests look for them.
    stage.Layout();
    // At equal sort orders a scene loaded later lies on top.
    EXPECT_EQ(stage.HitTest({50, 50}), stage.Find("SettingsSliderSceneButton"));

    EXPECT_TRUE(scenes.UnloadScene("SettingsSliderScene"));
    EXPECT_FALSE(scenes.UnloadScene("SettingsSliderScene"));
    // The unloaded canvas no longer takes hits, although its scene has not been released yet, so
    // the next one down answers.
    EXPECT_EQ(stage.HitTest({50, 50}), stage.Find("MenuSceneButton"));
    // Two scenes wait here: the MenuScene replaced by the single load and the SettingsSliderScene
    // just unloaded. The MenuScene loaded again additively is still in use, so its name counts 1
    // and not 2.
    scenes.ReleaseUnloaded();
    EXPECT_EQ(destroyed["SettingsSliderScene"], 1);
    EXPECT_EQ(destroyed["MenuScene"], 1);  // the single load's victim
}

TEST_F(SceneManagerTest, UnknownSceneIsRefusedAndLeavesTheLoadedOnes) {
    scenes.LoadScene("GamePlayScene");
    EXPECT_FALSE(scenes.IsInBuild("UnsupportedVersionScene"));
    // The default mode is Single, so this also shows that the name is checked before anything is
    // unloaded.
    EXPECT_EQ(scenes.LoadScene("UnsupportedVersionScene"), nullptr);
    EXPECT_EQ(scenes.LoadedScenes(), std::vector<std::string>{"GamePlayScene"});
    // A builder that returns nothing is noticed only after the unloading step, so the load below
    // has to be additive for GamePlayScene to stay.
    scenes.Register("Empty", [](Stage&) { return std::unique_ptr<Scene>(); });
    EXPECT_EQ(scenes.LoadScene("Empty", LoadSceneMode::Additive), nullptr);
    EXPECT_EQ(scenes.LoadedScenes(), std::vector<std::string>{"GamePlayScene"});
}

TEST_F(SceneManagerTest, SceneReplacingItselfFromItsButtonStaysAliveUntilReleased) {
    auto* menu = static_cast<TestScene*>(scenes.LoadScene("MenuScene"));
    bool sawSelf = false;
    menu->button->AddClickHandler([&, menu] {
        // Retires MenuScene while its own button is still inside Click; the object only moves to
        // the unloaded list.
        scenes.LoadScene("GamePlayScene");
        sawSelf = menu->Name() == "MenuScene";  // still a live object
    });
    stage.Layout();
    stage.PointerDown({50, 50});
    stage.PointerUp({50, 50});
    EXPECT_TRUE(sawSelf);
    EXPECT_EQ(destroyed["MenuScene"], 0);
    stage.Update(0.016f, 0.016f);
    // Released outside any handler, as the frame loop does between frames.
    scenes.ReleaseUnloaded();
    EXPECT_EQ(destroyed["MenuScene"], 1);
    EXPECT_EQ(scenes.LoadedScenes(), std::vector<std::string>{"GamePlayScene"});
}

TEST_F(SceneManagerTest, ExtensionsRunOnEveryBuildAndGoBeforeTheirScene) {
    std::vector<std::string> order;
    struct Part {
        std::vector<std::string>* order;
        int* scenesDestroyed;
        // Records how many scenes had been destroyed when the handle went, which shows whether it
        // went before its own scene.
        ~Part() { order->push_back("part gone, scenes gone " + std::to_string(*scenesDestroyed)); }
    };
    scenes.Extend("MenuScene", [&](Scene& scene) -> std::shared_ptr<void> {
        order.push_back("extended " + scene.Name());
        // An extension may add its own canvas to the scene.
        scene.AddCanvas("ExtraCanvas", 5);
        // The shared_ptr<void> made from this keeps the deleter for Part, so ~Part still runs.
        return std::shared_ptr<Part>(new Part{&order, &destroyed["MenuScene"]});
    });
    // A null handle is not stored and does not stop the build.
    scenes.Extend("MenuScene", [&](Scene&) -> std::shared_ptr<void> { return nullptr; });
    // Extending a name before it is registered does not put it in the build.
    scenes.Extend("LaterScene", [](Scene&) -> std::shared_ptr<void> { return nullptr; });
    EXPECT_FALSE(scenes.IsInBuild("LaterScene"));
    EXPECT_EQ(scenes.LoadScene("LaterScene"), nullptr);

    scenes.LoadScene("MenuScene");
    EXPECT_TRUE(CanvasShown("ExtraCanvas"));
    scenes.LoadScene("MenuScene");  // rebuilt: extended again
    scenes.UnloadAll();
    EXPECT_FALSE(CanvasShown("ExtraCanvas"));
    // Two MenuScene records are waiting. The first part goes at count 0, its scene raises the
    // count to 1, and the second part then sees 1. If scenes went before their parts, the notes
    // would read 1 and 2.
    scenes.ReleaseUnloaded();
    // Each part goes just before its own scene.
    EXPECT_EQ(order, (std::vector<std::string>{"extended MenuScene", "extended MenuScene",
                                               "part gone, scenes gone 0", "part gone, scenes gone 1"}));
    EXPECT_EQ(destroyed["MenuScene"], 2);
}

}  // namespace
}  // namespace orv::platform::ui
