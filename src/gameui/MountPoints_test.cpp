/*
 * Checks that a widget added through a published slot gets the same rectangle as a node placed by
 * hand, for a fixed-size slot and for one that stretches between anchors. Lookup is then checked
 * for missing, replaced and partial names. Each test builds its own nodes and registry, so no
 * state passes between them.
 */
#include "gameui/MountPoints.h"

#include <gtest/gtest.h>

namespace orv {
namespace {

using platform::ui::Node;
using platform::ui::Vec2;

// Compares exactly rather than within a tolerance, so a slot has to arrive at the very same floats
// as the hand-placed node.
void ExpectSameRect(const Node& a, const Node& b) {
    EXPECT_EQ(a.anchorMin.x, b.anchorMin.x);
    EXPECT_EQ(a.anchorMin.y, b.anchorMin.y);
    EXPECT_EQ(a.anchorMax.x, b.anchorMax.x);
    EXPECT_EQ(a.anchorMax.y, b.anchorMax.y);
    EXPECT_EQ(a.pivot.x, b.pivot.x);
    EXPECT_EQ(a.pivot.y, b.pivot.y);
    EXPECT_EQ(a.anchoredPosition.x, b.anchoredPosition.x);
    EXPECT_EQ(a.anchoredPosition.y, b.anchoredPosition.y);
    EXPECT_EQ(a.sizeDelta.x, b.sizeDelta.x);
    EXPECT_EQ(a.sizeDelta.y, b.sizeDelta.y);
}

// A widget mounted in a slot takes the rectangle the screen would have given it by hand, under
// the slot's parent.
TEST(MountPointsTest, MountedWidgetsTakeTheSlotsRectangleUnderItsParent) {
    Node parent;
    MountPoints mounts;
    mounts.Publish("Fixed", MountPoints::At(parent, {0, 1}, {0, 1}, {174, -54}, {196, 46}));
    mounts.Publish("Spanning", MountPoints::Between(parent, {0, 1}, {1, 1}, {0.5f, 1}, {384, -97}, {-244, -57}));

    Node fixed;
    fixed.Place({0, 1}, {0, 1}, {174, -54}, {196, 46});
    Node& mountedFixed = mounts.Find("Fixed")->Add<Node>("A");
    ExpectSameRect(mountedFixed, fixed);
    EXPECT_EQ(mountedFixed.Parent(), &parent);

    Node spanning;
    spanning.SetAnchors({0, 1}, {1, 1});
    spanning.pivot = {0.5f, 1};
    spanning.SetOffsets({384, -97}, {-244, -57});
    Node& mountedSpanning = mounts.Find("Spanning")->Add<Node>("B");
    ExpectSameRect(mountedSpanning, spanning);
    // Read back as literal numbers too, because an error common to both nodes would pass the
    // comparison above.
    EXPECT_EQ(mountedSpanning.OffsetMin().x, 384);
    EXPECT_EQ(mountedSpanning.OffsetMax().y, -57);
}

TEST(MountPointsTest, AnUnpublishedNameFindsNothingAndARepublishedNameTheNewSlot) {
    Node first;
    Node second;
    MountPoints mounts;
    EXPECT_EQ(mounts.Find("Slot"), nullptr);
    mounts.Publish("Slot", MountPoints::At(first, {0, 0}, {0, 0}, {}, {10, 10}));
    // The second slot differs in parent and in size, so the checks below can tell which of the two
    // was found.
    mounts.Publish("Slot", MountPoints::At(second, {1, 1}, {1, 1}, {}, {20, 20}));
    ASSERT_NE(mounts.Find("Slot"), nullptr);
    EXPECT_EQ(mounts.Find("Slot")->parent, &second);
    EXPECT_EQ(mounts.Find("Slot")->sizeDelta.x, 20);
    // A prefix of a published name must not match.
    EXPECT_EQ(mounts.Find("Slo"), nullptr);
}

}  // namespace
}  // namespace orv
