#pragma once
#include <string>

#include "platform/audio/AudioPlayer.h"
#include "platform/ui/Curve.h"

namespace orv {

// One sound effect's player: lives from StartPlay until its clip ends or a fade-out
// ends (Finished then tells its owner to drop it).
class SoundClipManager {
public:
    explicit SoundClipManager(platform::AudioPlayer& audio) : audio_(audio) {}
    ~SoundClipManager();
    SoundClipManager(const SoundClipManager&) = delete;
    SoundClipManager& operator=(const SoundClipManager&) = delete;

    float fadeDuration = 0.3f;
    bool didSet = false;

    // Plays `clip` from `startSeconds` into it.
    void StartPlay(const std::string& clip, double startSeconds = 0);
    // Fade in: from volume 0, the clip again from its start, to 1. Fade out: from the
    // current volume to 0, then the source stops. Replaces a running fade.
    void StartFade(const platform::ui::Curve& curve, bool isFadingIn);
    void Update(float deltaTime);
    // The late check: the clip was started and is no longer playing.
    bool Finished() const;
    float Volume() const { return volume_; }
    platform::AudioPlayer::VoiceId Voice() const { return voice_; }

private:
    platform::AudioPlayer& audio_;
    std::string clip_;
    platform::AudioPlayer::VoiceId voice_ = 0;
    float volume_ = 1;
    bool fading_ = false;
    bool fadingIn_ = false;
    float fadeStart_ = 0;
    float fadeTarget_ = 0;
    float elapsed_ = 0;
    platform::ui::Curve curve_;
};

}  // namespace orv
