#pragma once
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioPlayer.h"

namespace orv::platform {

// Sounds generated in code at start-up, so the game needs no sound files. Clip names:
//   "click"      button click (short, bright)
//   "tap"        soft tap of a generic button
//   "card_turn"  a card flipped face up (paper swish)
//   "hold"       a card held or released (two-note blip)
//   "good_hand"  the dealt hand already pays (short rising chime)
//   "win"        a win (four-note arpeggio)
//   "win_0" ... "win_6"  win jingles of rising size, for growing win amounts
//   "fireworks"  about nine seconds of whistles and bursts
//   "music"      a calm sixteen-second loop for the music channel
class SoundSynth {
public:
    static constexpr int kSampleRate = 44100;
    static constexpr int kWinLevels = 7;

    static std::vector<std::string> ClipNames();
    // The clip called `name`; an empty clip for an unknown name.
    static AudioClip Make(const std::string& name);
    // "win_0" for 0 and so on; levels outside 0..6 are clamped.
    static std::string WinClip(int level);
    // Adds every clip to `player`, generated on its worker thread (see AddClipSource).
    static void RegisterAll(AudioPlayer& player);
};

}  // namespace orv::platform
