#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/audio/AudioClip.h"
#include "platform/audio/ClipMaker.h"

namespace orv::platform {

// Plays named clips as one-shot voices and one looped music channel. Main thread only.
// Effects muted: Play starts nothing. Music muted: the music keeps its place and volume
// but is heard at 0 until unmuted.
class AudioPlayer {
public:
    // Identifies one playing one-shot; 0 means "nothing was started".
    using VoiceId = uint64_t;

    virtual ~AudioPlayer() = default;

    // Registers (or replaces) a clip under `name`.
    virtual void AddClip(const std::string& name, AudioClip clip) = 0;
    // Registers (or replaces) a clip under `name` that `make` builds on a worker thread
    // (in the order of these calls); a play before it is ready waits for it.
    void AddClipSource(const std::string& name, std::function<AudioClip()> make);
    virtual bool HasClip(const std::string& name) const = 0;

    // Starts a one-shot of `name` at `volume` (0..1) from `startSeconds` into the clip.
    // Returns 0 for an unknown clip, muted effects or no free voice.
    virtual VoiceId Play(const std::string& name, float volume = 1.0f, double startSeconds = 0) = 0;
    virtual bool IsPlaying(VoiceId voice) const = 0;
    virtual void SetVolume(VoiceId voice, float volume) = 0;
    virtual void Stop(VoiceId voice) = 0;

    // Loops `name` on the music channel, replacing what played there.
    virtual void PlayMusic(const std::string& name) = 0;
    virtual void StopMusic() = 0;
    virtual bool IsMusicPlaying() const = 0;
    // 0..1 (values outside are clamped); fades set it every frame.
    virtual void SetMusicVolume(float volume) = 0;
    virtual float MusicVolume() const = 0;

    virtual void SetEffectsMuted(bool muted) = 0;
    virtual void SetMusicMuted(bool muted) = 0;
    virtual bool EffectsMuted() const = 0;
    virtual bool MusicMuted() const = 0;

    // The SDL_mixer player when an audio device opens, otherwise a silent one. With
    // `headless` the silent player is used without trying a device.
    static std::unique_ptr<AudioPlayer> Create(bool headless);

protected:
    static float ClampVolume(float volume);
    // For the players: a source's clip goes through AddClip before its first use, and
    // AddClip replaces a source of the same name.
    bool HasClipSource(const std::string& name) const { return sources_.Has(name); }
    void AddMadeClip(const std::string& name);
    void DropClipSource(const std::string& name) { sources_.Drop(name); }

private:
    ClipMaker sources_;
};

}  // namespace orv::platform
