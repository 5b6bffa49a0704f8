#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioPlayer.h"

struct Mix_Chunk;

namespace orv::platform {

// Plays through SDL_mixer: one-shots on mixing channels, the music as a looped chunk on a
// reserved channel. Clips are converted to the device's format when added.
class SdlAudioPlayer : public AudioPlayer {
public:
    // Null when no audio device opens (the caller then stays silent).
    static std::unique_ptr<SdlAudioPlayer> Open();
    ~SdlAudioPlayer() override;
    SdlAudioPlayer(const SdlAudioPlayer&) = delete;
    SdlAudioPlayer& operator=(const SdlAudioPlayer&) = delete;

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

private:
    struct Clip {
        std::vector<uint8_t> pcm;  // device format
        size_t frameBytes = 0;
        int frequency = 0;
    };
    struct Voice {
        int channel = -1;
        Mix_Chunk* chunk = nullptr;  // points into a clip's pcm
        std::string clip;
    };

    SdlAudioPlayer(int frequency, uint16_t format, int channels);
    bool VoiceAlive(const Voice& voice) const;
    void Release(Voice& voice);
    void ReleaseFinished();
    void ReleaseVoicesOf(const std::string& clip);
    void ApplyMusicVolume();

    int frequency_;
    uint16_t format_;
    int channels_;
    std::map<std::string, Clip> clips_;
    std::map<VoiceId, Voice> voices_;
    VoiceId nextVoice_ = 1;
    Voice music_;
    float musicVolume_ = 1.0f;
    bool effectsMuted_ = false;
    bool musicMuted_ = false;
};

}  // namespace orv::platform
