/*
 * Plays effects through one SoundClipManager each and runs the music as a single source with its
 * own fade state. Frame advances both kinds of fade, and LateFrame then drops the players that
 * have finished. The switches are read at each request, so turning one off does not by itself
 * silence what is already playing; Setup applies the music switch.
 */
#include "gameui/SoundManager.h"

#include <algorithm>

#include "playerdata/Collaborators.h"
#include "playerdata/DataManager.h"
#include "playerdata/EventManager.h"

namespace orv {

SoundManager::SoundManager(platform::Runtime& runtime, platform::AudioPlayer& audio, Sounds clipSet)
    : sounds(std::move(clipSet)), runtime_(runtime), audio_(audio) {
    instance = this;
    Collaborators::Shared().SoundManager = this;
    loginDataLoaded_ = EventManager::OnLoginDataLoaded.Subscribe(this, [this] { OnDataLoaded(); });
    // The music starts out disabled until Setup or a fade-in turns it on.
    StopMusic();
    frame_ = runtime_.OnUpdate([this] { Frame(); });
    lateFrame_ = runtime_.OnEndOfFrame([this] { LateFrame(); });
}

SoundManager::~SoundManager() {
    // Destroying the players stops their voices.
    players_.clear();
    audio_.StopMusic();
    // Both shared pointers are cleared only if they still refer to this object, so a newer manager
    // stays registered.
    if (instance == this) instance = nullptr;
    if (Collaborators::Shared().SoundManager == this) Collaborators::Shared().SoundManager = nullptr;
}

bool SoundManager::SoundState() {
    // Without a data manager there is no setting to read, and sound counts as on.
    return !DataManager::HasInstance() || DataManager::Instance().Data.localSettings.appSettings.SoundState;
}

bool SoundManager::MusicState() {
    return !DataManager::HasInstance() || DataManager::Instance().Data.localSettings.appSettings.MusicState;
}

void SoundManager::Setup() {
    if (!MusicState()) {
        StopMusic();
        return;
    }
    FadeInMusic();
}

void SoundManager::Play(const std::string& clip) {
    if (!SoundState()) return;
    auto player = std::make_unique<SoundClipManager>(audio_);
    player->fadeDuration = fadeDuration;
    player->StartPlay(sounds.ClipFor(clip));
    players_.push_back(std::move(player));
}

void SoundManager::FadeInMusic() {
    if (!MusicState()) return;
    StartMusicFade(true);
}

void SoundManager::FadeOutMusic() { StartMusicFade(false); }

void SoundManager::FadeOutSounds() {
    for (auto& player : players_) player->StartFade(fadeCurve, false);
}

void SoundManager::FadeInSounds() {
    if (!SoundState()) return;
    for (auto& player : players_) player->StartFade(fadeCurve, true);
}

void SoundManager::FadeOutAll() {
    FadeOutMusic();
    FadeOutSounds();
}

void SoundManager::FadeInAllAllowed() {
    if (MusicState()) FadeInMusic();
    if (SoundState()) FadeInSounds();
}

void SoundManager::StartMusicFade(bool fadeIn) {
    musicFading_ = true;
    musicFadingIn_ = fadeIn;
    fadeElapsed_ = 0;
    if (fadeIn) {
        fadeStart_ = 0;
        fadeTarget_ = backgroundMusicVolume;
        musicEnabled_ = true;
        // Music that is already playing carries on from where it is instead of restarting.
        if (!audio_.IsMusicPlaying()) audio_.PlayMusic(sounds.backgroundMusic);
    } else {
        fadeStart_ = backgroundMusicVolume;
        fadeTarget_ = 0;
    }
    musicVolume_ = fadeStart_;
    // Applied at once, so the starting volume does not wait for the next Frame.
    audio_.SetMusicVolume(musicVolume_);
}

void SoundManager::StopMusic() {
    musicFading_ = false;
    musicEnabled_ = false;
    musicVolume_ = 0;
    audio_.StopMusic();
}

void SoundManager::Frame() {
    // Unscaled time keeps the fades at their real length whatever the game's time scale.
    auto dt = static_cast<float>(runtime_.UnscaledDeltaTime());
    for (auto& player : players_) player->Update(dt);
    if (!musicFading_) return;
    fadeElapsed_ += dt;
    if (fadeElapsed_ >= fadeDuration) {
        musicFading_ = false;
        // The end takes the exact target, whatever value the curve ends on.
        musicVolume_ = fadeTarget_;
        audio_.SetMusicVolume(musicVolume_);
        if (!musicFadingIn_) StopMusic();
        return;
    }
    float v = std::clamp(fadeCurve.Evaluate(fadeElapsed_ / fadeDuration), 0.0f, 1.0f);
    // Halfway along a straight curve, a fade-in to 0.5 stands at 0.25.
    musicVolume_ = fadeStart_ + v * (fadeTarget_ - fadeStart_);
    audio_.SetMusicVolume(musicVolume_);
}

void SoundManager::LateFrame() {
    // Runs at the end of the frame, after the updates, so a player whose fade-out ended in this
    // frame goes in the same frame.
    std::erase_if(players_, [](const std::unique_ptr<SoundClipManager>& p) { return p->Finished(); });
}

}  // namespace orv
