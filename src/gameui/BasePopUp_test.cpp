#include "gameui/BasePopUp.h"

#include <gtest/gtest.h>

#include "gameui/PopUpManager.h"

namespace orv {
namespace {

class CountingPopUp : public BasePopUp {
public:
    void OnShow() override { ++shows; }
    void OnHide() override { ++hides; }
    int shows = 0;
    int hides = 0;
};

class BasePopUpTest : public ::testing::Test {
protected:
    void RunClip() {
        for (int i = 0; i < 60; ++i) popup.Update(1.0f / 60, 1.0f / 60);
    }
    PopUpManager manager;
    CountingPopUp popup;
};

TEST_F(BasePopUpTest, OpensAndClosesThroughItsClips) {
    EXPECT_FALSE(popup.content->active);
    EXPECT_FALSE(popup.darkOverlay->active);
    popup.Show(true);
    EXPECT_EQ(popup.animator.CurrentClip(), "BasePopUpOpenAnim");
    EXPECT_TRUE(popup.isShowing && popup.isAnimating);
    EXPECT_TRUE(popup.content->active && popup.darkOverlay->active);
    EXPECT_EQ(popup.shows, 1);
    // Requests while the clip runs are ignored.
    popup.Show(false);
    popup.PlayClose();
    EXPECT_EQ(popup.animator.CurrentClip(), "BasePopUpOpenAnim");
    RunClip();
    EXPECT_TRUE(popup.isShowing);
    EXPECT_FALSE(popup.isAnimating);
    EXPECT_FLOAT_EQ(popup.content->color.a, 1);
    EXPECT_NEAR(popup.darkOverlay->color.a, popup.overlayAlpha, 1e-6);
    EXPECT_EQ(popup.hides, 1);  // every clip end, the open's too

    popup.Show(true);  // already showing
    EXPECT_FALSE(popup.isAnimating);
    popup.ToggleVisibility();
    EXPECT_EQ(popup.animator.CurrentClip(), "BasePopUpCloseAnim");
    popup.Show(true);  // no reopening before the close has finished
    EXPECT_FALSE(popup.isShowing);
    RunClip();
    EXPECT_FALSE(popup.isShowing || popup.isAnimating);
    EXPECT_FALSE(popup.content->active);
    EXPECT_EQ(popup.hides, 2);
    EXPECT_EQ(popup.shows, 1);
}

TEST_F(BasePopUpTest, CloseActionRunsOnceAfterTheNextClose) {
    int runs = 0;
    popup.Close([&] { ++runs; });  // hidden: stored for the next close
    EXPECT_EQ(runs, 0);
    popup.Show(true);
    RunClip();
    EXPECT_EQ(runs, 0);  // the end of an open runs nothing
    popup.Show(false);
    RunClip();
    EXPECT_EQ(runs, 1);
    popup.Show(true);
    RunClip();
    popup.Show(false);
    RunClip();
    EXPECT_EQ(runs, 1);

    // Close replaces a stored action; an action may chain the next one on the same popup.
    int chained = 0;
    popup.closeAction = [&] { ADD_FAILURE() << "replaced action ran"; };
    popup.Show(true);
    RunClip();
    popup.Close([&] { popup.closeAction = [&] { ++chained; }; });
    RunClip();
    popup.Show(true);
    RunClip();
    popup.Show(false);
    RunClip();
    EXPECT_EQ(chained, 1);
}

TEST_F(BasePopUpTest, InstantCloseFinishesAtOnceAlsoWhileOpening) {
    int runs = 0;
    popup.closeAction = [&] { ++runs; };
    popup.Show(true);
    popup.InstantlyClose();
    EXPECT_FALSE(popup.isShowing || popup.isAnimating);
    EXPECT_FALSE(popup.content->active);
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(manager.activePopUps.empty());
    popup.InstantlyClose();  // hidden: nothing
    EXPECT_EQ(popup.hides, 1);
}

TEST_F(BasePopUpTest, RegistryHoldsInterstitialsWhileAnyPopUpIsUp) {
    CountingPopUp other;
    popup.Show(true);
    EXPECT_EQ(manager.activePopUps, std::vector<BasePopUp*>{&popup});
    EXPECT_TRUE(PopUpManager::shouldIgnoreISShowRequest);
    RunClip();
    // Open and at rest: still up, still listed.
    EXPECT_EQ(manager.activePopUps, std::vector<BasePopUp*>{&popup});
    EXPECT_TRUE(PopUpManager::shouldIgnoreISShowRequest);

    // A close action that opens the next popup: the hold never lapses in between.
    popup.closeAction = [&] {
        other.Show(true);
        EXPECT_TRUE(PopUpManager::shouldIgnoreISShowRequest);
    };
    popup.Show(false);
    RunClip();
    EXPECT_EQ(manager.activePopUps, std::vector<BasePopUp*>{&other});
    other.InstantlyClose();
    EXPECT_TRUE(manager.activePopUps.empty());
    EXPECT_FALSE(PopUpManager::shouldIgnoreISShowRequest);

    // A popup that reopens itself from its close action stays listed once.
    popup.Show(true);
    RunClip();
    popup.closeAction = [&] { popup.Show(true); };
    popup.Show(false);
    RunClip();
    EXPECT_EQ(manager.activePopUps, std::vector<BasePopUp*>{&popup});

    manager.AddPopUpAsActive(other);  // duplicates are kept; only the first occurrence goes
    manager.RemovePopUpAsActive(popup);
    EXPECT_TRUE(PopUpManager::shouldIgnoreISShowRequest);
    manager.RemovePopUpAsActive(other);
    EXPECT_FALSE(PopUpManager::shouldIgnoreISShowRequest);
}

TEST_F(BasePopUpTest, CloseAllClosesTheShowingOnesAndSurvivesChains) {
    CountingPopUp second;
    popup.Show(true);
    second.Show(true);
    // Closing the first opens the second's close action chain: a popup reopened by a
    // close action is not closed again by the same call.
    CountingPopUp third;
    popup.closeAction = [&] { third.Show(true); };
    manager.InstantlyCloseAllThePopUps();
    EXPECT_FALSE(popup.isShowing);
    EXPECT_FALSE(second.isShowing);
    EXPECT_TRUE(third.isShowing);
    EXPECT_EQ(manager.activePopUps, std::vector<BasePopUp*>{&third});
}

TEST_F(BasePopUpTest, APopUpThatGoesAwayLeavesTheRegistry) {
    {
        CountingPopUp gone;
        gone.Show(true);
        manager.AddPopUpAsActive(gone);
        EXPECT_EQ(manager.activePopUps.size(), 2u);
    }
    EXPECT_TRUE(manager.activePopUps.empty());
    EXPECT_FALSE(PopUpManager::shouldIgnoreISShowRequest);
    manager.InstantlyCloseAllThePopUps();
}

TEST(BasePopUpWithoutManager, WorksUnregistered) {
    ASSERT_EQ(PopUpManager::instance, nullptr);
    BasePopUp popup;
    int runs = 0;
    popup.Close([&] { ++runs; });
    popup.Show(true);
    popup.InstantlyClose();
    EXPECT_EQ(runs, 1);
}

}  // namespace
}  // namespace orv
