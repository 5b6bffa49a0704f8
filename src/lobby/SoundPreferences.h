#pragma once

namespace orv {

// The sound and music preferences as both settings screens change them: store the
// preference, save the record locally, then fade the sound manager's output in or out.
class SoundPreferences {
public:
    static void SetSoundState(bool isOn);
    static void SetMusicState(bool isOn);
};

}  // namespace orv
