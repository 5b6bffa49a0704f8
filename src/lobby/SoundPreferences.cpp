/*
 * Stores a sound or music switch in the app settings and saves it before touching playback, so the
 * choice is kept even when no sound manager exists to fade.
 */
#include "lobby/SoundPreferences.h"

#include "gameui/SoundManager.h"
#include "playerdata/DataManager.h"

namespace orv {

namespace {

// Returns a reference into the live record, so the setters change it in place.
AppSettings& Preferences() { return DataManager::Instance().Data.localSettings.appSettings; }

void SaveLocally() { DataManager::Instance().SaveGameInfo(false, true); }

}  // namespace

void SoundPreferences::SetSoundState(bool isOn) {
    Preferences().SoundState = isOn;
    SaveLocally();
    if (!SoundManager::instance) return;
    if (isOn) SoundManager::instance->FadeInSounds();
    else SoundManager::instance->FadeOutSounds();
}

void SoundPreferences::SetMusicState(bool isOn) {
    Preferences().MusicState = isOn;
    SaveLocally();
    if (!SoundManager::instance) return;
    if (isOn) SoundManager::instance->FadeInMusic();
    else SoundManager::instance->FadeOutMusic();
}

}  // namespace orv
