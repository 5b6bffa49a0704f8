#pragma once
#include <array>
#include <memory>
#include <string>

#include "gameui/SoundClipManager.h"
#include "platform/audio/AudioPlayer.h"
#include "platform/runtime/Runtime.h"

namespace orv {

// Three firework sound sources layered under one fireworks effect. The primary plays with
// the effect itself (PlayPrimary); enabling the component starts the secondary and the
// tertiary kStartDelay later, from secondaryFireworksStart and triatryFireworksStart
// seconds into their clips, so the bursts overlap. The sources play on the audio player
// directly, not through SoundManager, and only while the player's sound effects are on.
// Main thread only.
class FireworksSoundDublicator {
public:
    static constexpr double kStartDelay = 0.25;

    FireworksSoundDublicator(platform::Runtime& runtime, platform::AudioPlayer& audio);
    ~FireworksSoundDublicator();
    FireworksSoundDublicator(const FireworksSoundDublicator&) = delete;
    FireworksSoundDublicator& operator=(const FireworksSoundDublicator&) = delete;

    // The clips of the three sources.
    std::string primaryFireworks = "fireworks";
    std::string secondaryFireworks = "fireworks";
    std::string triatryFireworks = "fireworks";
    float secondaryFireworksStart = 6;
    float triatryFireworksStart = 3;
    float fadeDuration = 1;

    // The effect's own sound, from the start of its clip.
    void PlayPrimary();
    void OnEnable();
    // Stops all three at once.
    void OnDisable();
    // Every source still playing fades to silence over fadeDuration.
    void FadeOutAudio();

private:
    enum Source { Primary, Secondary, Tertiary };

    void Start(Source source, const std::string& clip, double startSeconds);
    void Frame();

    platform::Runtime& runtime_;
    platform::AudioPlayer& audio_;
    std::array<std::unique_ptr<SoundClipManager>, 3> sources_;
    platform::Runtime::Registration delayedStart_;
    platform::Runtime::Registration frame_;
};

}  // namespace orv
