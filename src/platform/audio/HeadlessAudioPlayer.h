#pragma once
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/audio/AudioPlayer.h"

namespace orv::platform {

// A silent player that records what was played, for tests and machines without a sound
// device. A voice counts as playing until its clip's length has passed on `clock`
// (seconds; by default the steady clock), so tests can drive it with the runtime's time.
class HeadlessAudioPlayer : public AudioPlayer {
public:
    struct PlayRecord {
        std::string clip;
        float volume;
        double startSeconds;
        VoiceId voice;
    };

    explicit HeadlessAudioPlayer(std::function<double()> clock = {});

    void AddClip(const std::string& name, AudioClip clip) override;
    bool HasClip(const std::string& name) const override;
    VoiceId Play(const std::string& name, float volume = 1.0f, double startSeconds = 0) override;
    bool IsPlaying(VoiceId voice) const override;
    void SetVolume(VoiceId voice, float volume) override;
    void Stop(VoiceId voice) override;
    void PlayMusic(const std::string& name) override;
    void StopMusic() override;
    bool IsMusicPlaying() const override;
    void SetMusicVolume(float volume) override;
    float MusicVolume() const override;
    void SetEffectsMuted(bool muted) override;
    void SetMusicMuted(bool muted) override;
    bool EffectsMuted() const override;
    bool MusicMuted() const override;

    // One-shots started, oldest first.
    const std::vector<PlayRecord>& Plays() const { return plays_; }
    std::vector<std::string> PlayedClips() const;
    // Every music volume set, in order.
    const std::vector<float>& MusicVolumes() const { return musicVolumes_; }
    // The clip on the music channel, empty when none plays.
    const std::string& CurrentMusic() const { return music_; }
    // The volume of a voice that still plays, or -1.
    float VoiceVolume(VoiceId voice) const;
    void ClearRecord();

private:
    struct Voice {
        double endsAt;
        float volume;
    };

    std::function<double()> clock_;
    std::map<std::string, double> clipSeconds_;
    std::map<VoiceId, Voice> voices_;
    VoiceId nextVoice_ = 1;
    std::vector<PlayRecord> plays_;
    std::vector<float> musicVolumes_;
    std::string music_;
    float musicVolume_ = 1.0f;
    bool effectsMuted_ = false;
    bool musicMuted_ = false;
};

}  // namespace orv::platform
