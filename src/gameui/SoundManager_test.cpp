/*
 * Drives a real SoundManager against a headless audio player and a runtime whose time moves only
 * through Run. The tests read back what was played, at what volume, and how many players are left.
 * They cover effects, music fades, effect fades and vibration, flipping the player's switches in
 * the test data along the way.
 */
#include "gameui/SoundManager.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "gameui/RecordingHaptics.h"
#include "gameui/Utils.h"
#include "gameui/Vibrator.h"
#include "platform/audio/HeadlessAudioPlayer.h"
#include "platform/audio/SoundSynth.h"
#include "platform/haptics/Haptics.h"
#include "testing/playerdata/FakeCollaborators.h"

namespace orv {
namespace {

class SoundManagerTest : public testing::PlayerDataTest {
protected:
    void SetUp() override {
        PlayerDataTest::SetUp();
        audio.AddClip("tap", platform::SoundSynth::Make("tap"));
        audio.AddClip("hold", platform::SoundSynth::Make("hold"));
        audio.AddClip("music", platform::SoundSynth::Make("music"));
    }
    AppSettings& Switches() { return Data().localSettings.appSettings; }
    void Run(double seconds) { runtime.Advance(seconds); }

    platform::Runtime runtime;
    // The audio clock reads the runtime's time, so one Run both ends clips and advances fades. The
    // runtime is declared first because this clock depends on it.
    platform::HeadlessAudioPlayer audio{[this] { return runtime.UnscaledTime(); }};
};

TEST_F(SoundManagerTest, EffectsFollowTheSoundSwitchAndEndWithTheirClip) {
    SoundManager sounds(runtime, audio);
    EXPECT_EQ(Collaborators::Shared().SoundManager, &sounds);
    sounds.Play("holdCard");  // a field of the clip set
    sounds.Play("tap");
    // The field name holdCard is resolved to the clip hold, while tap reaches the player
    // unchanged.
    EXPECT_EQ(audio.PlayedClips(), (std::vector<std::string>{"hold", "tap"}));
    EXPECT_EQ(sounds.ActivePlayers(), 2u);
    Run(5);  // both clips are short
    EXPECT_EQ(sounds.ActivePlayers(), 0u);

    Switches().SoundState = false;
    sounds.Play("tap");
    EXPECT_EQ(sounds.ActivePlayers(), 0u);
    // Still the two earlier plays: with the switch off, the request does not reach the audio
    // player.
    EXPECT_EQ(audio.Plays().size(), 2u);
}

TEST_F(SoundManagerTest, MusicOffStaysSilentAndSwitchingItOnFadesInOverAThirdOfASecond) {
    Switches().MusicState = false;
    SoundManager sounds(runtime, audio);
    sounds.Setup();
    EXPECT_FALSE(sounds.MusicEnabled());
    EXPECT_FALSE(audio.IsMusicPlaying());

    Switches().MusicState = true;
    sounds.Setup();
    EXPECT_TRUE(sounds.MusicEnabled());
    EXPECT_EQ(audio.CurrentMusic(), "music");
    // The music is already playing here, but the fade starts from silence.
    EXPECT_FLOAT_EQ(audio.MusicVolume(), 0);
    Run(0.15);
    // 0.15 s is half of the 0.3 s fade, so the volume is about half of 0.5.
    EXPECT_NEAR(audio.MusicVolume(), 0.25f, 0.02f);
    Run(0.2);
    EXPECT_FLOAT_EQ(audio.MusicVolume(), 0.5f);

    // A new fade replaces the running one: off then on quickly ends on.
    sounds.FadeOutMusic();
    Run(0.1);
    // Only 0.1 s into the fade-out, before it could stop the music at 0.3 s.
    sounds.FadeInMusic();
    Run(0.5);
    EXPECT_TRUE(sounds.MusicEnabled());
    EXPECT_FLOAT_EQ(audio.MusicVolume(), 0.5f);
    sounds.FadeOutMusic();
    Run(0.5);
    EXPECT_FALSE(sounds.MusicEnabled());
    EXPECT_FALSE(audio.IsMusicPlaying());

    // Login data loaded applies the switch again.
    EventManager::LoginDataLoaded();
    // The music was stopped above and its switch is still on, so the event alone brings it back.
    EXPECT_TRUE(sounds.MusicEnabled());
}

TEST_F(SoundManagerTest, FadingEffectsOutStopsThemAndInReplaysThoseStillThere) {
    // It has to outlast the runs below, or the player would be dropped before the fades are
    // checked.
    audio.AddClip("music_effect", platform::SoundSynth::Make("music"));  // a long effect
    SoundManager sounds(runtime, audio);
    sounds.Play("music_effect");
    Run(1);
    sounds.FadeOutSounds();
    Run(0.1);
    // A third of the way through the fade-out, the volume lies strictly between the two ends.
    float midFade = audio.VoiceVolume(sounds.Players()[0]->Voice());
    EXPECT_GT(midFade, 0);
    EXPECT_LT(midFade, 1);
    sounds.FadeInSounds();  // back on before the fade-out ended: replayed from the start
    EXPECT_EQ(audio.Plays().back().startSeconds, 0);
    // The first play and the replay made by the fade-in.
    EXPECT_EQ(audio.Plays().size(), 2u);
    Run(0.5);
    // Effects fade in to full volume, unlike the music, which stops at 0.5.
    EXPECT_FLOAT_EQ(audio.VoiceVolume(sounds.Players()[0]->Voice()), 1);
    sounds.FadeOutAll();
    Run(0.5);
    // The fade-out stopped the voice, so the player counts as finished and is dropped.
    EXPECT_EQ(sounds.ActivePlayers(), 0u);

    Switches().SoundState = false;
    sounds.Play("music_effect");
    sounds.FadeInSounds();
    // With the switch off, neither the play nor the fade-in adds to the count.
    EXPECT_EQ(audio.Plays().size(), 2u);
}

using testing::RecordingHaptics;

TEST_F(SoundManagerTest, VibrationFollowsItsSwitchAndSaysOnceWhenThereIsNoMotor) {
    RecordingHaptics motor;
    Vibrator::SetDevice(&motor);
    EXPECT_TRUE(Vibrator::AndroidVibrate(Vibrator::CLOCK_TICK, Vibrator::FLAG_IGNORE_GLOBAL_SETTING));
    Vibrator::AndroidVibrate(int64_t{40}, 300);
    ASSERT_EQ(motor.rumbles.size(), 2u);
    EXPECT_FLOAT_EQ(motor.rumbles[1].first, 1);  // 300 is sent as 255
    EXPECT_EQ(motor.rumbles[1].second, 40u);
    EXPECT_EQ(Vibrator::ClampAmplitude(300), 255);
    // Negative amplitudes become -1, whatever their size.
    EXPECT_EQ(Vibrator::ClampAmplitude(-5), -1);
    EXPECT_EQ(Vibrator::ClampAmplitude(128), 128);
    Utils::Vibrate();
    EXPECT_EQ(motor.rumbles.size(), 3u);
    Switches().VibrationState = false;
    Utils::Vibrate();
    // The count stays at 3, as Utils::Vibrate obeys the player's switch.
    EXPECT_EQ(motor.rumbles.size(), 3u);

    motor.available = false;
    EXPECT_FALSE(Vibrator::AndroidVibrate(Vibrator::CLOCK_TICK, 0));
    // The second call fails as well, but must not log the message again.
    EXPECT_FALSE(Vibrator::AndroidVibrate(Vibrator::CLOCK_TICK, 0));
    auto messages = log.Messages();
    EXPECT_EQ(std::count_if(messages.begin(), messages.end(),
                            [](const std::string& m) { return m.find("no vibration motor") != std::string::npos; }),
              1);
    // The device is shared and motor lives on this test's stack, so the pointer must not outlast
    // it.
    Vibrator::SetDevice(nullptr);
}

}  // namespace
}  // namespace orv
