/*
 * Exercises the SDL player on SDL's dummy driver, which needs no sound hardware, and the choice
 * between it and the silent player in Create. The driver is picked through an environment
 * variable, so it has to be set before the device is opened.
 */
#include "platform/audio/SdlAudioPlayer.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/audio/HeadlessAudioPlayer.h"
#include "platform/audio/SoundSynth.h"

namespace orv::platform {
namespace {

TEST(SdlAudioPlayerTest, PlaysOnTheDummyDriverOrDegradesToSilence) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    auto player = SdlAudioPlayer::Open();
    if (!player) GTEST_SKIP() << "no SDL audio here; the silent player takes over";
    SoundSynth::RegisterAll(*player);

    // The clip is 9 s long, so a start at 6 s leaves 3 s to play.
    const auto voice = player->Play("fireworks", 0.5f, 6.0);
    ASSERT_NE(voice, 0u);
    EXPECT_TRUE(player->IsPlaying(voice));
    player->SetVolume(voice, 0.1f);
    player->Stop(voice);
    EXPECT_FALSE(player->IsPlaying(voice));
    EXPECT_EQ(player->Play("fireworks", 1, 60), 0u);
    // Far too large for a size_t once turned into frames; the start must be refused before that
    // conversion.
    EXPECT_EQ(player->Play("fireworks", 1, 1e300), 0u);
    EXPECT_EQ(player->Play("missing"), 0u);

    player->PlayMusic("music");
    EXPECT_TRUE(player->IsMusicPlaying());
    player->SetMusicVolume(0.3f);
    player->SetMusicMuted(true);
    // Muting must not change the volume reported.
    EXPECT_FLOAT_EQ(player->MusicVolume(), 0.3f);

    // Replacing a clip that plays stops its voices first.
    const auto click = player->Play("click");
    player->AddClip("click", SoundSynth::Make("tap"));
    EXPECT_FALSE(player->IsPlaying(click));
    player->AddClip("music", SoundSynth::Make("hold"));
    EXPECT_FALSE(player->IsMusicPlaying());

    player->SetEffectsMuted(true);
    EXPECT_EQ(player->Play("tap"), 0u);
}

TEST(SdlAudioPlayerTest, HeadlessCreateNeverTouchesADevice) {
    auto player = AudioPlayer::Create(true);
    EXPECT_NE(dynamic_cast<HeadlessAudioPlayer*>(player.get()), nullptr);
}

TEST(SdlAudioPlayerTest, CreateFallsBackToSilenceWithoutADevice) {
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    auto player = AudioPlayer::Create(false);
    ASSERT_NE(player, nullptr);
    EXPECT_NE(dynamic_cast<HeadlessAudioPlayer*>(player.get()), nullptr);
    // The variable belongs to the whole process, so later tests get the dummy driver again.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
}

}  // namespace
}  // namespace orv::platform
