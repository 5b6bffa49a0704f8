/*
 * Plays one clip on one voice and moves its volume along a curve while a fade runs. StartPlay has
 * to come first, because a fade-in replays the clip it stored.
 */
#include "gameui/SoundClipManager.h"

#include <algorithm>

namespace orv {

SoundClipManager::~SoundClipManager() {
    if (voice_) audio_.Stop(voice_);
}

void SoundClipManager::StartPlay(const std::string& clip, double startSeconds) {
    clip_ = clip;
    voice_ = audio_.Play(clip, volume_, startSeconds);
    didSet = true;
}

void SoundClipManager::StartFade(const platform::ui::Curve& curve, bool isFadingIn) {
    curve_ = curve;
    fading_ = true;
    fadingIn_ = isFadingIn;
    elapsed_ = 0;
    if (isFadingIn) {
        fadeStart_ = 0;
        fadeTarget_ = 1;
        volume_ = 0;
        // The old voice stops first, so the clip is not heard twice at once.
        if (voice_) audio_.Stop(voice_);
        voice_ = audio_.Play(clip_, 0);
    } else {
        fadeStart_ = volume_;
        fadeTarget_ = 0;
    }
}

void SoundClipManager::Update(float deltaTime) {
    if (!fading_) return;
    elapsed_ += deltaTime;
    if (elapsed_ >= fadeDuration) {
        volume_ = fadeTarget_;
        fading_ = false;
        if (!fadingIn_ && voice_) {
            // Stopping the voice is what makes Finished true after a fade-out.
            audio_.Stop(voice_);
        }
    } else {
        float v = std::clamp(curve_.Evaluate(elapsed_ / fadeDuration), 0.0f, 1.0f);
        // A fade-out from 0.8 with the curve at 0.5 gives 0.4.
        volume_ = fadeStart_ + v * (fadeTarget_ - fadeStart_);
    }
    if (voice_ && audio_.IsPlaying(voice_)) audio_.SetVolume(voice_, volume_);
}

bool SoundClipManager::Finished() const { return didSet && (!voice_ || !audio_.IsPlaying(voice_)); }

}  // namespace orv
