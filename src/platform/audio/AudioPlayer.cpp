/*
 * Chooses the audio backend and holds what players share: clips made on demand and the volume
 * limits.
 */
#include "platform/audio/AudioPlayer.h"

#include <algorithm>

#include "platform/audio/HeadlessAudioPlayer.h"
#include "platform/audio/SdlAudioPlayer.h"

namespace orv::platform {

std::unique_ptr<AudioPlayer> AudioPlayer::Create(bool headless) {
    if (!headless) {
        // If SDL audio can't be opened, the headless player takes over, so Create still returns a
        // player.
        if (auto sdl = SdlAudioPlayer::Open()) return sdl;
    }
    return std::make_unique<HeadlessAudioPlayer>();
}

void AudioPlayer::AddClipSource(const std::string& name, std::function<AudioClip()> make) {
    sources_.Add(name, std::move(make));
}

void AudioPlayer::AddMadeClip(const std::string& name) {
    // Does nothing when Take has no clip to give.
    if (auto clip = sources_.Take(name)) AddClip(name, std::move(*clip));
}

float AudioPlayer::ClampVolume(float volume) {
    if (!(volume > 0)) return 0;  // also NaN
    return std::min(volume, 1.0f);
}

}  // namespace orv::platform
