/*
 * Checks the timing, fading and cancelling of the firework sounds on a runtime advanced by hand,
 * with no real waiting. The headless player takes its clock from that same runtime and lists
 * voices in start order, so after one full show the indices 0, 1 and 2 are the primary, secondary
 * and tertiary source.
 */
#include "gameui/FireworksSoundDublicator.h"

#include <gtest/gtest.h>

#include "platform/audio/HeadlessAudioPlayer.h"
#include "platform/audio/SoundSynth.h"
#include "testing/playerdata/FakeCollaborators.h"

namespace orv {
namespace {

class FireworksSoundTest : public testing::PlayerDataTest {
protected:
    void SetUp() override {
        PlayerDataTest::SetUp();
        audio.AddClip("fireworks", platform::SoundSynth::Make("fireworks"));  // nine seconds
    }
    // The volume of the n-th voice started, -1 once it has stopped.
    float Volume(size_t n) const { return audio.VoiceVolume(audio.Plays().at(n).voice); }

    // Declared first, so it is destroyed last: the player's clock and the sound object both refer
    // to it.
    platform::Runtime runtime;
    platform::HeadlessAudioPlayer audio{[this] { return runtime.UnscaledTime(); }};
    FireworksSoundDublicator sound{runtime, audio};
};

TEST_F(FireworksSoundTest, SecondAndThirdSourcesJoinAQuarterSecondLaterAtTheirOffsetsAndFadeTogether) {
    sound.PlayPrimary();
    sound.OnEnable();
    // 0.2 is still short of the 0.25 delay; the next 0.1 crosses it.
    runtime.Advance(0.2);
    ASSERT_EQ(audio.Plays().size(), 1u);
    EXPECT_EQ(audio.Plays()[0].startSeconds, 0);
    runtime.Advance(0.1);
    ASSERT_EQ(audio.Plays().size(), 3u);
    EXPECT_EQ(audio.Plays()[1].startSeconds, 6);
    EXPECT_EQ(audio.Plays()[2].startSeconds, 3);

    runtime.Advance(3.5);  // the second source's last three seconds are over
    EXPECT_EQ(Volume(1), -1);
    sound.FadeOutAudio();
    // Half of the one-second fade, hence about half volume; the tolerance allows for the fade
    // moving in frame steps. The third source started at second 3 of nine, so it still has sound
    // left to fade.
    runtime.Advance(0.5);
    EXPECT_NEAR(Volume(0), 0.5f, 0.05f);
    EXPECT_NEAR(Volume(2), 0.5f, 0.05f);
    // Brings the fade to 1.05 seconds, just past its end.
    runtime.Advance(0.55);
    EXPECT_EQ(Volume(0), -1);
    EXPECT_EQ(Volume(2), -1);

    // A later show plays at full volume again.
    sound.PlayPrimary();
    EXPECT_FLOAT_EQ(Volume(3), 1);
}

TEST_F(FireworksSoundTest, DisablingStopsAllThreeAndCancelsTheLateOnes) {
    sound.PlayPrimary();
    sound.OnEnable();
    runtime.Advance(0.1);
    sound.OnDisable();
    // Runs well past the start delay, so a late source that was not cancelled would show up as a
    // second play.
    runtime.Advance(1);
    EXPECT_EQ(audio.Plays().size(), 1u);
    EXPECT_EQ(Volume(0), -1);

    sound.PlayPrimary();
    sound.OnEnable();
    runtime.Advance(1);
    sound.OnDisable();
    // Voice 0 belongs to the first show; 1 to 3 are the second show's three sources.
    for (size_t n = 1; n < 4; ++n) EXPECT_EQ(Volume(n), -1) << n;
}

TEST_F(FireworksSoundTest, SoundEffectsOffPlayNoFireworks) {
    Data().localSettings.appSettings.SoundState = false;
    sound.PlayPrimary();
    sound.OnEnable();
    runtime.Advance(1);
    EXPECT_TRUE(audio.Plays().empty());
}

}  // namespace
}  // namespace orv
