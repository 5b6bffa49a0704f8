/*
 * Plays small clips through a node with chosen frame lengths and checks the event order, the end
 * callback and the values left on the node. Most cases share a fixture that logs event names; the
 * looping and error cases build their own node. Curve evaluation is checked here too.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "platform/ui/Animator.h"
#include "platform/ui/Node.h"
#include "testing/LogCapture.h"

namespace orv::platform::ui {
namespace {

// One second long, with its events added out of order, so the tests also depend on AddEvent
// sorting them.
AnimationClip Flip() {
    AnimationClip clip;
    clip.name = "Flip";
    clip.Animate(AnimatedProperty::ScaleX, Curve{{0, 1}, {0.5f, 0}, {1, 1}});
    clip.Animate(AnimatedProperty::Alpha, Curve::Line(1, 0.5f, 1));
    clip.AddEvent(0.5f, "ShowFace").AddEvent(0, "Start").AddEvent(1, "End");
    return clip;
}

struct Fixture {
    Node node{"Card"};
    // Refers to the node's own animator, so the node has to be declared above it.
    Animator& animator = node.GetAnimator();
    std::vector<std::string> log;
    Fixture() {
        animator.AddClip(Flip());
        animator.onEvent = [this](const std::string& e) { log.push_back(e); };
    }
    // Splits the time into equal frames and passes the same step as scaled and unscaled time.
    void Run(float seconds, int frames) {
        for (int i = 0; i < frames; ++i) node.Update(seconds / frames, seconds / frames);
    }
};

TEST(AnimatorTest, EventsFireInOrderOnceEachThenTheEndCallback) {
    Fixture f;
    int ended = 0;
    ASSERT_TRUE(f.animator.Play("Flip", [&] {
        f.log.push_back("end-callback");
        ++ended;
    }));
    f.Run(0.25f, 5);
    EXPECT_EQ(f.log, (std::vector<std::string>{"Start"}));
    // A quarter second is halfway along the first segment from 1 to 0, hence 0.5.
    EXPECT_NEAR(f.node.scale.x, 0.5f, 1e-4);
    // One frame from 0.25 to 0.75 jumps over ShowFace at 0.5.
    f.Run(0.5f, 1);
    EXPECT_EQ(f.log, (std::vector<std::string>{"Start", "ShowFace"}));
    // The first of the three frames already passes the end (0.75 + 0.33); the other two find no
    // clip and must add nothing to the log.
    f.Run(1, 3);
    EXPECT_EQ(f.log, (std::vector<std::string>{"Start", "ShowFace", "End", "end-callback"}));
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(f.animator.IsPlaying());
    EXPECT_FLOAT_EQ(f.node.scale.x, 1);
    EXPECT_FLOAT_EQ(f.node.color.a, 0.5f);
}

TEST(AnimatorTest, ALongFrameReportsEverythingItJumpedOver) {
    Fixture f;
    bool ended = false;
    f.animator.Play("Flip", [&] { ended = true; });
    f.Run(5, 1);
    EXPECT_EQ(f.log, (std::vector<std::string>{"Start", "ShowFace", "End"}));
    EXPECT_TRUE(ended);
}

TEST(AnimatorTest, SpeedScalesPlaybackAndZeroPauses) {
    Fixture f;
    f.animator.speed = 4;
    bool ended = false;
    f.animator.Play("Flip", [&] { ended = true; });
    // At speed 4 this plays 0.8 of the one-second clip, and the 0.05 that follows adds the missing
    // 0.2.
    f.Run(0.2f, 4);
    EXPECT_FALSE(ended);
    f.Run(0.05f, 1);
    EXPECT_TRUE(ended);

    f.animator.speed = 0;
    f.animator.Play("Flip");
    // With speed 0 the playhead stays at the start however much time passes, and the clip still
    // counts as playing.
    f.Run(10, 10);
    EXPECT_TRUE(f.animator.IsPlaying());
    EXPECT_FLOAT_EQ(f.animator.Time(), 0);
}

TEST(AnimatorTest, UnscaledAnimatorIgnoresTheTimeScale) {
    Fixture f;
    f.animator.unscaledTime = true;
    f.animator.Play("Flip");
    f.node.Update(0, 0.5f);  // the game is paused, real time goes on
    EXPECT_EQ(f.log, (std::vector<std::string>{"Start", "ShowFace"}));
}

TEST(AnimatorTest, CallbacksMayRestartOrStopThePlayback) {
    Fixture f;
    int plays = 0;
    std::function<void()> again = [&] {
        // Restarts from within the end callback twice; the third ending leaves the animator
        // stopped.
        if (++plays < 3) f.animator.Play("Flip", again);
    };
    f.animator.Play("Flip", again);
    // Slightly longer than the clip, so one frame ends one playback. The surplus is dropped,
    // because Play starts again from 0.
    f.Run(1.01f, 1);
    f.Run(1.01f, 1);
    f.Run(1.01f, 1);
    EXPECT_EQ(plays, 3);
    EXPECT_FALSE(f.animator.IsPlaying());

    // Stopping from an event skips the rest of the clip and its end callback.
    bool ended = false;
    f.log.clear();
    f.animator.onEvent = [&](const std::string& e) {
        f.log.push_back(e);
        // Stops in the middle of a frame that would otherwise reach the end, so End and the end
        // callback must both be missing.
        if (e == "ShowFace") f.animator.Stop();
    };
    f.animator.Play("Flip", [&] { ended = true; });
    f.Run(2, 1);
    EXPECT_EQ(f.log, (std::vector<std::string>{"Start", "ShowFace"}));
    EXPECT_FALSE(ended);
}

TEST(AnimatorTest, LoopingClipRepeatsItsEventsAndNeverEnds) {
    Node node;
    AnimationClip spin;
    spin.name = "Spin";
    spin.loop = true;
    spin.Animate(AnimatedProperty::Rotation, Curve::Line(0, 360, 1));
    spin.AddEvent(0.5f, "Half");
    int halves = 0;
    bool ended = false;
    Animator& a = node.GetAnimator();
    a.AddClip(std::move(spin));
    a.onEvent = [&](const std::string&) { ++halves; };
    a.Play("Spin", [&] { ended = true; });
    // Plays 3.3 seconds, which passes the half mark at 0.5, 1.5 and 2.5 and stops 0.3 into the
    // fourth turn: 0.3 * 360 = 108 degrees.
    for (int i = 0; i < 33; ++i) node.Update(0.1f, 0.1f);
    EXPECT_EQ(halves, 3);
    EXPECT_FALSE(ended);
    EXPECT_NEAR(node.rotation, 108, 0.5f);
}

TEST(AnimatorTest, UnknownClipIsAWarningAndNoPlayback) {
    orv::testing::LogCapture capture;
    Node node{"Slot"};
    EXPECT_FALSE(node.GetAnimator().Play("Missing"));
    EXPECT_FALSE(node.GetAnimator().IsPlaying());
    EXPECT_TRUE(capture.Contains("Missing"));
}

TEST(CurveTest, HoldsEndValuesAndShapesSegmentsByEase) {
    // A key's ease shapes the segment that leads to it: EaseIn gives 10 * 0.5 * 0.5 = 2.5 at the
    // middle of the first, and Step holds 10 until time 2.
    Curve c{{0, 0}, {1, 10, Ease::EaseIn}, {2, 20, Ease::Step}};
    EXPECT_FLOAT_EQ(c.Evaluate(-1), 0);
    EXPECT_FLOAT_EQ(c.Evaluate(0.5f), 2.5f);
    EXPECT_FLOAT_EQ(c.Evaluate(1.5f), 10);
    EXPECT_FLOAT_EQ(c.Evaluate(2), 20);
    EXPECT_FLOAT_EQ(c.Evaluate(9), 20);
    EXPECT_FLOAT_EQ(Curve().Evaluate(1), 0);
    EXPECT_FLOAT_EQ(c.Evaluate(std::nanf("")), 0);
}

TEST(AnimatorTest, HugeFrameOnAShortLoopEndsAndKeepsPlaying) {
    Node node{"Spinner"};
    AnimationClip clip;
    clip.name = "Spin";
    clip.loop = true;
    clip.Animate(AnimatedProperty::Rotation, Curve::Line(0, 360, 0.01f));
    clip.AddEvent(0.005f, "Half");
    int halves = 0;
    Animator& animator = node.GetAnimator();
    animator.AddClip(std::move(clip));
    animator.onEvent = [&](const std::string&) { ++halves; };
    animator.Play("Spin");
    // Neighbouring floats near 1e7 are 1 apart, so taking off 0.01 at a time would leave the
    // playhead where it was.
    animator.Update(1e7f, 1e7f);  // far more passes than float time can count one by one
    EXPECT_TRUE(animator.IsPlaying());
    EXPECT_GT(halves, 0);
    EXPECT_LT(animator.Time(), 0.01f);
    // An infinite step is cut to one duration, which wraps to the start and leaves the clip
    // running.
    animator.Update(std::numeric_limits<float>::infinity(), 0);
    EXPECT_TRUE(animator.IsPlaying());
    EXPECT_LT(animator.Time(), 0.01f);
}

}  // namespace
}  // namespace orv::platform::ui
