/*
 * Checks the controller's states on a bare node, without the store's contents: construction, an
 * open with a second request during it, toggles, and a hide in mid-animation. The opens counter
 * tells a started open from an ignored one.
 */
#include "store/StoreVisibilityController.h"

#include <gtest/gtest.h>

#include "platform/ui/Animator.h"
#include "platform/ui/Node.h"

namespace orv {
namespace {

TEST(StoreVisibilityController, OpensOnceAtATimeHidesInstantlyAndToggles) {
    platform::ui::Node panel("StorePanel");
    // A position other than zero shows that the constructor moves the panel to its place.
    panel.anchoredPosition = {30, 40};
    StoreVisibilityController store(panel);
    int opens = 0;
    store.onOpen = [&] { ++opens; };
    EXPECT_FALSE(panel.active);
    EXPECT_EQ(panel.anchoredPosition.y, 0);
    EXPECT_FALSE(StoreVisibilityController::isStoreVisible);

    store.AnimateToStoreFromGamePlay();
    EXPECT_TRUE(panel.active);
    EXPECT_TRUE(store.isVisible && store.isAnimating && StoreVisibilityController::isStoreVisible);
    EXPECT_EQ(store.animator.CurrentClip(), StoreVisibilityController::kOpenFromGamePlay);
    store.AnimateToStore();  // an open is running: nothing more
    EXPECT_EQ(store.animator.CurrentClip(), StoreVisibilityController::kOpenFromGamePlay);
    EXPECT_EQ(opens, 1);
    store.ToggleVisibility();  // ignored while animating
    EXPECT_TRUE(store.isVisible);
    // One second is longer than either clip (0.25 and 0.3 seconds), so this single step reaches
    // the end callback.
    panel.Update(1, 1);
    EXPECT_FALSE(store.isAnimating);
    EXPECT_FALSE(store.animator.IsPlaying());

    store.ToggleVisibility();
    EXPECT_FALSE(panel.active || store.isVisible || StoreVisibilityController::isStoreVisible);
    // From hidden, a toggle plays the lobby clip, whichever clip ran before.
    store.ToggleVisibility();
    EXPECT_EQ(store.animator.CurrentClip(), StoreVisibilityController::kOpen);
    EXPECT_EQ(opens, 2);
    // Hiding during the open animation clears the animating mark: the next open plays.
    store.HideStoreInstantly();
    EXPECT_FALSE(store.isAnimating || store.isVisible || StoreVisibilityController::isStoreVisible);
    EXPECT_EQ(panel.anchoredPosition.y, 0);
    store.AnimateToStore();
    EXPECT_EQ(opens, 3);
    // Leaves the static flag false for later tests.
    store.HideStoreInstantly();
}

}  // namespace
}  // namespace orv
