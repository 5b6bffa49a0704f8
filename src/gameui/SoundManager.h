#pragma once
#include <memory>
#include <string>
#include <vector>

#include "gameui/SoundClipManager.h"
#include "gameui/Sounds.h"
#include "platform/audio/AudioPlayer.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/Curve.h"
#include "playerdata/EventSubscription.h"
#include "playerdata/ISoundSetup.h"

namespace orv {

// Sound effects and the background music, honouring the player's switches (SoundState
// for effects, MusicState for music, read from the live record when a data manager
// exists). Each effect gets its own SoundClipManager that goes away when its clip ends;
// the music fades in and out along fadeCurve over fadeDuration, one fade at a time (a new
// fade replaces the running one). One instance per run; it registers itself as the
// game manager's sound set-up. Main thread only.
class SoundManager : public ISoundSetup {
public:
    SoundManager(platform::Runtime& runtime, platform::AudioPlayer& audio, Sounds sounds = {});
    ~SoundManager() override;
    SoundManager(const SoundManager&) = delete;
    SoundManager& operator=(const SoundManager&) = delete;

    inline static SoundManager* instance = nullptr;

    float fadeDuration = 0.3f;
    platform::ui::Curve fadeCurve = platform::ui::Curve::Line(0, 1, 1);
    float backgroundMusicVolume = 0.5f;
    Sounds sounds;

    // Music off: the music source is disabled; on: enabled and faded in.
    void Setup() override;
    void OnDataLoaded() { Setup(); }
    // `clip`: a field of the clip set ("tap", "winBright3") or a clip name.
    void Play(const std::string& clip);
    void FadeInMusic();
    void FadeOutMusic();
    void FadeOutSounds();
    void FadeInSounds();
    void FadeOutAll();
    void FadeInAllAllowed();

    // The music source: enabled (playing or fading) or disabled.
    bool MusicEnabled() const { return musicEnabled_; }
    float MusicVolume() const { return musicVolume_; }
    size_t ActivePlayers() const { return players_.size(); }
    const std::vector<std::unique_ptr<SoundClipManager>>& Players() const { return players_; }

    static bool SoundState();
    static bool MusicState();

private:
    void StartMusicFade(bool fadeIn);
    void Frame();
    void LateFrame();
    void StopMusic();

    platform::Runtime& runtime_;
    platform::AudioPlayer& audio_;
    std::vector<std::unique_ptr<SoundClipManager>> players_;
    bool musicEnabled_ = false;
    float musicVolume_ = 0;
    bool musicFading_ = false;
    bool musicFadingIn_ = false;
    float fadeStart_ = 0;
    float fadeTarget_ = 0;
    float fadeElapsed_ = 0;
    EventSubscription loginDataLoaded_;
    platform::Runtime::Registration frame_;
    platform::Runtime::Registration lateFrame_;
};

}  // namespace orv
