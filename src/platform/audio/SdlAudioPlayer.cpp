/*
 * Plays clips through SDL_mixer channels. AddClip converts samples to the device format once, and
 * Play and PlayMusic wrap that memory in a chunk without copying it. A chunk therefore depends on
 * its clip's pcm, so voices are released before the clip is replaced or destroyed. Finished
 * one-shots stay in voices_ until the next Play sweeps them out.
 */
#include "platform/audio/SdlAudioPlayer.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cmath>
#include <cstring>

#include "platform/log/Log.h"

namespace orv::platform {

namespace {

constexpr int kMusicChannel = 0;
constexpr int kMixChannels = 32;

// Scales 0..1 to SDL_mixer's 0..128, rounding to nearest: 0.5 becomes 64.
int MixVolume(float volume) { return static_cast<int>(std::lround(volume * MIX_MAX_VOLUME)); }

}  // namespace

std::unique_ptr<SdlAudioPlayer> SdlAudioPlayer::Open() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warning(std::string("Audio: SDL audio unavailable (") + SDL_GetError() + "), sound is silent");
        return nullptr;
    }
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        Log::Warning(std::string("Audio: no audio device (") + Mix_GetError() + "), sound is silent");
        // Balances the successful SDL_InitSubSystem, since no player will exist whose destructor
        // could do it.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    int frequency = 0;
    uint16_t format = 0;
    int channels = 0;
    // The device may have opened with other values than requested; clips must be converted to the
    // actual ones.
    Mix_QuerySpec(&frequency, &format, &channels);
    Mix_AllocateChannels(kMixChannels);
    // Reserving the first channel keeps Mix_PlayChannel(-1) off channel 0, which leaves 31
    // channels for one-shots.
    Mix_ReserveChannels(1);  // the music channel
    return std::unique_ptr<SdlAudioPlayer>(new SdlAudioPlayer(frequency, format, channels));
}

SdlAudioPlayer::SdlAudioPlayer(int frequency, uint16_t format, int channels)
    : frequency_(frequency), format_(format), channels_(channels) {}

// Voices go first, while the mixer is still open and the clips still hold their samples; the clips
// are destroyed after this body.
SdlAudioPlayer::~SdlAudioPlayer() {
    Mix_HaltChannel(-1);
    for (auto& [id, voice] : voices_) Release(voice);
    Release(music_);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioPlayer::AddClip(const std::string& name, AudioClip clip) {
    DropClipSource(name);
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, 1, clip.SampleRate(), format_, static_cast<uint8_t>(channels_),
                          frequency_) < 0) {
        Log::Error(std::string("Audio: cannot convert clip ") + name + ": " + SDL_GetError());
        return;
    }
    const auto bytes = clip.Samples().size() * sizeof(int16_t);
    Clip converted;
    converted.frequency = frequency_;
    // Bytes of one sample for all channels together: 16-bit stereo gives 16 / 8 * 2 = 4.
    converted.frameBytes = static_cast<size_t>(SDL_AUDIO_BITSIZE(format_) / 8 * channels_);
    // SDL converts in place, so the buffer needs room for the largest intermediate size, which is
    // len_mult times the input.
    converted.pcm.resize(bytes * static_cast<size_t>(cvt.len_mult));
    std::memcpy(converted.pcm.data(), clip.Samples().data(), bytes);
    cvt.buf = converted.pcm.data();
    cvt.len = static_cast<int>(bytes);
    if (cvt.needed != 0 && SDL_ConvertAudio(&cvt) != 0) {
        Log::Error(std::string("Audio: cannot convert clip ") + name + ": " + SDL_GetError());
        return;
    }
    // Cuts the buffer to the bytes really produced; without a conversion that is the input length.
    converted.pcm.resize(static_cast<size_t>(cvt.needed != 0 ? cvt.len_cvt : cvt.len));
    // Running chunks point into the old pcm, so they must stop before it is replaced. Both failed
    // conversions return earlier and leave a previous clip and its voices as they were.
    ReleaseVoicesOf(name);
    clips_[name] = std::move(converted);
}

bool SdlAudioPlayer::HasClip(const std::string& name) const {
    return HasClipSource(name) || clips_.contains(name);
}

AudioPlayer::VoiceId SdlAudioPlayer::Play(const std::string& name, float volume, double startSeconds) {
    // Comes first because a pending source is added to clips_ here, and adding a clip can itself
    // release voices.
    AddMadeClip(name);
    ReleaseFinished();
    auto found = clips_.find(name);
    if (found == clips_.end() || effectsMuted_) return 0;
    Clip& clip = found->second;
    const size_t frames = clip.pcm.size() / clip.frameBytes;
    // Compared before converting: a start far beyond the clip does not fit a size_t.
    const double skipFrames = std::max(0.0, startSeconds) * clip.frequency;
    // At 44100 Hz a 9 s clip has 396900 frames, and a start at 60 s asks for 2646000, so nothing
    // is started. An empty clip has 0 frames and is refused here as well.
    if (!(skipFrames < static_cast<double>(frames))) return 0;
    const auto skip = static_cast<size_t>(skipFrames);
    // The offset is counted in whole frames, so playback begins on a frame boundary and left and
    // right stay in place.
    Mix_Chunk* chunk = Mix_QuickLoad_RAW(clip.pcm.data() + skip * clip.frameBytes,
                                         static_cast<uint32_t>((frames - skip) * clip.frameBytes));
    if (chunk == nullptr) return 0;
    // Takes a free unreserved channel and fails when none is left; the chunk then has no voice to
    // own it and is freed here.
    const int channel = Mix_PlayChannel(-1, chunk, 0);
    if (channel < 0) {
        Mix_FreeChunk(chunk);
        return 0;
    }
    // A mixer channel keeps the volume of its previous sound, so it is set for every new voice.
    Mix_Volume(channel, MixVolume(ClampVolume(volume)));
    const VoiceId id = nextVoice_++;
    voices_[id] = Voice{channel, chunk, name};
    return id;
}

// Channels are reused, so a busy channel alone proves nothing: it must still carry this voice's
// chunk. The chunk pointer alone is not enough either, as a channel remembers its last chunk after
// finishing.
bool SdlAudioPlayer::VoiceAlive(const Voice& voice) const {
    return voice.chunk != nullptr && Mix_Playing(voice.channel) != 0 && Mix_GetChunk(voice.channel) == voice.chunk;
}

void SdlAudioPlayer::Release(Voice& voice) {
    if (voice.chunk == nullptr) return;
    // A channel that has moved on to another voice must not be halted.
    if (VoiceAlive(voice)) Mix_HaltChannel(voice.channel);
    Mix_FreeChunk(voice.chunk);  // frees only the header: the samples belong to the clip
    voice.chunk = nullptr;
}

void SdlAudioPlayer::ReleaseFinished() {
    for (auto it = voices_.begin(); it != voices_.end();) {
        if (VoiceAlive(it->second)) {
            ++it;
        } else {
            Release(it->second);
            it = voices_.erase(it);
        }
    }
}

void SdlAudioPlayer::ReleaseVoicesOf(const std::string& clip) {
    for (auto it = voices_.begin(); it != voices_.end();) {
        if (it->second.clip == clip) {
            Release(it->second);
            it = voices_.erase(it);
        } else {
            ++it;
        }
    }
    if (music_.clip == clip) StopMusic();
}

bool SdlAudioPlayer::IsPlaying(VoiceId voice) const {
    auto found = voices_.find(voice);
    return found != voices_.end() && VoiceAlive(found->second);
}

void SdlAudioPlayer::SetVolume(VoiceId voice, float volume) {
    auto found = voices_.find(voice);
    if (found != voices_.end() && VoiceAlive(found->second)) {
        Mix_Volume(found->second.channel, MixVolume(ClampVolume(volume)));
    }
}

void SdlAudioPlayer::Stop(VoiceId voice) {
    auto found = voices_.find(voice);
    if (found == voices_.end()) return;
    Release(found->second);
    voices_.erase(found);
}

void SdlAudioPlayer::PlayMusic(const std::string& name) {
    AddMadeClip(name);
    auto found = clips_.find(name);
    if (found == clips_.end()) return;
    // Done after the lookup, so an unknown name leaves the current music playing.
    StopMusic();
    Clip& clip = found->second;
    Mix_Chunk* chunk = Mix_QuickLoad_RAW(clip.pcm.data(), static_cast<uint32_t>(clip.pcm.size()));
    if (chunk == nullptr) return;
    // A loop count of -1 repeats until the channel is halted.
    if (Mix_PlayChannel(kMusicChannel, chunk, -1) < 0) {
        Mix_FreeChunk(chunk);
        return;
    }
    music_ = Voice{kMusicChannel, chunk, name};
    ApplyMusicVolume();
}

void SdlAudioPlayer::StopMusic() {
    Release(music_);
    music_ = Voice{};
}

bool SdlAudioPlayer::IsMusicPlaying() const { return VoiceAlive(music_); }

void SdlAudioPlayer::SetMusicVolume(float volume) {
    musicVolume_ = ClampVolume(volume);
    ApplyMusicVolume();
}

float SdlAudioPlayer::MusicVolume() const { return musicVolume_; }

// Muting changes the channel only; musicVolume_ keeps its value, and fades while muted take effect
// on unmuting.
void SdlAudioPlayer::ApplyMusicVolume() { Mix_Volume(kMusicChannel, musicMuted_ ? 0 : MixVolume(musicVolume_)); }

// Read by Play only, so one-shots already running play on to their end.
void SdlAudioPlayer::SetEffectsMuted(bool muted) { effectsMuted_ = muted; }

void SdlAudioPlayer::SetMusicMuted(bool muted) {
    musicMuted_ = muted;
    ApplyMusicVolume();
}

bool SdlAudioPlayer::EffectsMuted() const { return effectsMuted_; }
bool SdlAudioPlayer::MusicMuted() const { return musicMuted_; }

}  // namespace orv::platform
