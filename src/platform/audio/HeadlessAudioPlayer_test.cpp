/*
 * Drives the silent player with a hand-set clock and checks voice lifetimes, muting and the music
 * log. Each test moves `now` forward itself, so no test waits for real time to pass.
 */
#include "platform/audio/HeadlessAudioPlayer.h"

#include <gtest/gtest.h>

namespace orv::platform {
namespace {

AudioClip Seconds(double seconds) {
    return AudioClip(1000, std::vector<int16_t>(static_cast<size_t>(seconds * 1000), 100));
}

// The clock reads `now` through the captured fixture, so a test changes the player's time by
// assigning to it. `now` is declared before the player and is therefore set first.
class HeadlessAudioPlayerTest : public ::testing::Test {
protected:
    HeadlessAudioPlayerTest() : player([this] { return now; }) {
        player.AddClip("beep", Seconds(0.5));
        player.AddClip("loop", Seconds(4));
    }
    double now = 100;
    HeadlessAudioPlayer player;
};

TEST_F(HeadlessAudioPlayerTest, RecordsPlaysAndEndsVoicesAfterTheirClip) {
    const auto first = player.Play("beep", 0.8f);
    // Only 0.1 s of the clip is left, so this voice ends at 100.1.
    const auto late = player.Play("beep", 2.0f, 0.4);
    EXPECT_EQ(player.Play("missing"), 0u);
    ASSERT_NE(first, 0u);
    ASSERT_EQ(player.Plays().size(), 2u);
    EXPECT_EQ(player.Plays()[0].clip, "beep");
    EXPECT_FLOAT_EQ(player.Plays()[0].volume, 0.8f);
    EXPECT_FLOAT_EQ(player.Plays()[1].volume, 1.0f);  // clamped
    EXPECT_DOUBLE_EQ(player.Plays()[1].startSeconds, 0.4);

    now += 0.2;
    EXPECT_TRUE(player.IsPlaying(first));
    EXPECT_FALSE(player.IsPlaying(late));  // started 0.4 s into a 0.5 s clip
    player.SetVolume(first, 0.25f);
    EXPECT_FLOAT_EQ(player.VoiceVolume(first), 0.25f);
    // The clock is now at 100.5, the end time of the first voice; reaching the end already counts
    // as ended.
    now += 0.3;
    EXPECT_FALSE(player.IsPlaying(first));

    const auto stopped = player.Play("beep");
    player.Stop(stopped);
    EXPECT_FALSE(player.IsPlaying(stopped));
    EXPECT_EQ(player.Play("beep", 1, 0.5), 0u);  // nothing left to play
}

TEST_F(HeadlessAudioPlayerTest, MutedEffectsStartNothing) {
    player.SetEffectsMuted(true);
    EXPECT_EQ(player.Play("beep"), 0u);
    EXPECT_TRUE(player.Plays().empty());
    player.SetEffectsMuted(false);
    EXPECT_NE(player.Play("beep"), 0u);
}

TEST_F(HeadlessAudioPlayerTest, MusicChannelKeepsClipAndVolumeHistory) {
    player.PlayMusic("missing");
    EXPECT_FALSE(player.IsMusicPlaying());
    player.PlayMusic("loop");
    // The last two values lie outside the range and are logged as 1 and 0.
    for (float v : {0.0f, 0.25f, 0.5f, 1.5f, -1.0f}) player.SetMusicVolume(v);
    EXPECT_EQ(player.CurrentMusic(), "loop");
    EXPECT_EQ(player.MusicVolumes(), (std::vector<float>{0.0f, 0.25f, 0.5f, 1.0f, 0.0f}));

    player.SetMusicVolume(0.5f);
    player.SetMusicMuted(true);
    EXPECT_TRUE(player.IsMusicPlaying());
    EXPECT_FLOAT_EQ(player.MusicVolume(), 0.5f);
    // Fifteen rounds of the 4 s clip; music has no end time.
    now += 60;  // loops
    EXPECT_TRUE(player.IsMusicPlaying());
    player.StopMusic();
    EXPECT_FALSE(player.IsMusicPlaying());
}

}  // namespace
}  // namespace orv::platform
