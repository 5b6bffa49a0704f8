/*
 * These tests synthesise clips by name and measure them as plain data: length, peak, loudness over
 * a time window and single samples, so no audio device is involved. Thresholds are loose bounds,
 * not exact waveforms, which leaves room to retune a sound. The last test checks registration
 * through a headless player.
 */
#include "platform/audio/SoundSynth.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/audio/HeadlessAudioPlayer.h"

namespace orv::platform {
namespace {

TEST(SoundSynthTest, EveryClipIsAudibleAndHasItsLength) {
    struct Case {
        const char* name;
        double seconds;
    };
    const std::vector<Case> cases = {
        {"click", 0.05},     {"tap", 0.06},   {"card_turn", 0.15}, {"hold", 0.12},
        {"good_hand", 0.46}, {"win", 0.82},   {"win_0", 0.575},    {"win_6", 1.325},
        {"fireworks", 9.0},  {"music", 16.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const AudioClip clip = SoundSynth::Make(c.name);
        EXPECT_EQ(clip.SampleRate(), SoundSynth::kSampleRate);
        EXPECT_NEAR(clip.DurationSeconds(), c.seconds, 1e-3);
        // The peak is a fraction of full scale: above 0.4 the clip is clearly audible, and at most
        // 0.9 leaves headroom.
        EXPECT_GT(clip.Peak(), 0.4);
        EXPECT_LE(clip.Peak(), 0.9);
        EXPECT_GT(clip.Rms(0, clip.DurationSeconds()), 0.01);
    }
    EXPECT_EQ(SoundSynth::Make("no such sound").Samples().size(), 0u);
}

TEST(SoundSynthTest, WinJinglesGrowWithTheLevel) {
    double previous = 0;
    for (int level = 0; level < SoundSynth::kWinLevels; ++level) {
        const double seconds = SoundSynth::Make(SoundSynth::WinClip(level)).DurationSeconds();
        EXPECT_GT(seconds, previous) << level;
        previous = seconds;
    }
    EXPECT_EQ(SoundSynth::WinClip(-1), "win_0");
    EXPECT_EQ(SoundSynth::WinClip(99), "win_6");
}

TEST(SoundSynthTest, MusicLoopsWithoutAGapOrAJump) {
    const AudioClip music = SoundSynth::Make("music");
    const auto& s = music.Samples();
    ASSERT_FALSE(s.empty());
    // The loop plays the last sample right before the first, so a large difference would click; 5%
    // of the 16-bit range is about 1638 steps.
    EXPECT_LT(std::abs(s.front() - s.back()), 0.05 * 32767);
    // Sixteen one-second windows are checked because a whole-clip average would hide a silent
    // second.
    for (double t = 0; t < 16; t += 1) EXPECT_GT(music.Rms(t, t + 1), 0.02) << t;
}

TEST(SoundSynthTest, FireworksSoundAtTheLayeringOffsets) {
    const AudioClip fireworks = SoundSynth::Make("fireworks");
    EXPECT_GT(fireworks.Rms(3, 5), 0.01);
    EXPECT_GT(fireworks.Rms(6, 8), 0.01);
}

TEST(SoundSynthTest, RegisterAllAddsEveryName) {
    HeadlessAudioPlayer player;
    SoundSynth::RegisterAll(player);
    for (const std::string& name : SoundSynth::ClipNames()) EXPECT_TRUE(player.HasClip(name)) << name;
    // Eight single names plus the seven win levels make 15.
    EXPECT_EQ(SoundSynth::ClipNames().size(), 15u);
}

}  // namespace
}  // namespace orv::platform
