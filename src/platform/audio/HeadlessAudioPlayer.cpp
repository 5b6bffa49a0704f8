/*
 * Simulates playback with a clock instead of a device. Clips are kept only as lengths in seconds;
 * Play turns a length into an end time, and later queries compare that time with the clock.
 * Started one-shots and music volumes are also logged until ClearRecord, which leaves voices and
 * music running.
 */
#include "platform/audio/HeadlessAudioPlayer.h"

#include <chrono>

namespace orv::platform {

HeadlessAudioPlayer::HeadlessAudioPlayer(std::function<double()> clock) : clock_(std::move(clock)) {
    if (!clock_) {
        clock_ = [] {
            return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
        };
    }
}

void HeadlessAudioPlayer::AddClip(const std::string& name, AudioClip clip) {
    DropClipSource(name);
    clipSeconds_[name] = clip.DurationSeconds();
}

bool HeadlessAudioPlayer::HasClip(const std::string& name) const {
    return HasClipSource(name) || clipSeconds_.contains(name);
}

AudioPlayer::VoiceId HeadlessAudioPlayer::Play(const std::string& name, float volume, double startSeconds) {
    // Has to come before the lookup: a clip that still waits as a source has no length in
    // clipSeconds_ yet.
    AddMadeClip(name);
    auto clip = clipSeconds_.find(name);
    if (clip == clipSeconds_.end() || effectsMuted_) return 0;
    const double from = startSeconds > 0 ? startSeconds : 0;
    if (from >= clip->second) return 0;
    const double now = clock_();
    // Ended voices are removed here, when a new one starts; until then VoiceVolume filters them by
    // time.
    std::erase_if(voices_, [now](const auto& entry) { return entry.second.endsAt <= now; });
    const VoiceId voice = nextVoice_++;
    // A 0.5 s clip started 0.4 s in at clock 100 ends at 100.1.
    voices_[voice] = Voice{now + clip->second - from, ClampVolume(volume)};
    plays_.push_back({name, ClampVolume(volume), from, voice});
    return voice;
}

// Clamped volumes are at least 0, so a voice faded to 0 still counts as playing and -1 is free to
// mean ended.
bool HeadlessAudioPlayer::IsPlaying(VoiceId voice) const { return VoiceVolume(voice) >= 0; }

float HeadlessAudioPlayer::VoiceVolume(VoiceId voice) const {
    auto found = voices_.find(voice);
    if (found == voices_.end() || clock_() >= found->second.endsAt) return -1;
    return found->second.volume;
}

void HeadlessAudioPlayer::SetVolume(VoiceId voice, float volume) {
    auto found = voices_.find(voice);
    if (found != voices_.end()) found->second.volume = ClampVolume(volume);
}

void HeadlessAudioPlayer::Stop(VoiceId voice) { voices_.erase(voice); }

void HeadlessAudioPlayer::PlayMusic(const std::string& name) {
    AddMadeClip(name);
    if (HasClip(name)) music_ = name;
}

void HeadlessAudioPlayer::StopMusic() { music_.clear(); }

bool HeadlessAudioPlayer::IsMusicPlaying() const { return !music_.empty(); }

void HeadlessAudioPlayer::SetMusicVolume(float volume) {
    musicVolume_ = ClampVolume(volume);
    // The log holds the clamped value, not the one passed in.
    musicVolumes_.push_back(musicVolume_);
}

float HeadlessAudioPlayer::MusicVolume() const { return musicVolume_; }

void HeadlessAudioPlayer::SetEffectsMuted(bool muted) { effectsMuted_ = muted; }
void HeadlessAudioPlayer::SetMusicMuted(bool muted) { musicMuted_ = muted; }
bool HeadlessAudioPlayer::EffectsMuted() const { return effectsMuted_; }
bool HeadlessAudioPlayer::MusicMuted() const { return musicMuted_; }

std::vector<std::string> HeadlessAudioPlayer::PlayedClips() const {
    std::vector<std::string> names;
    names.reserve(plays_.size());
    for (const PlayRecord& play : plays_) names.push_back(play.clip);
    return names;
}

void HeadlessAudioPlayer::ClearRecord() {
    plays_.clear();
    musicVolumes_.clear();
}

}  // namespace orv::platform
