#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/ui/AnimationClip.h"

namespace orv::platform::ui {

class Node;

// Plays named clips on one node. Events are reported as the playhead passes them (each
// once per pass, also when one frame jumps over several); a clip that does not loop
// applies its final values, reports its remaining events and then runs its end callback.
// Callbacks may play, stop or destroy freely.
class Animator {
public:
    using EventHandler = std::function<void(const std::string& eventName)>;

    explicit Animator(Node& node) : node_(node) {}

    void AddClip(std::shared_ptr<const AnimationClip> clip);
    void AddClip(AnimationClip clip) { AddClip(std::make_shared<const AnimationClip>(std::move(clip))); }
    bool HasClip(std::string_view name) const;

    // Starts the clip from its beginning (a running one is replaced without its end
    // callback). False, with a warning, for an unknown clip.
    bool Play(std::string_view clipName, std::function<void()> onEnd = {});
    // Stops without running the end callback; the node keeps its current values.
    void Stop();
    bool IsPlaying() const { return clip_ != nullptr; }
    // Name of the running clip, empty when stopped.
    std::string_view CurrentClip() const;
    float Time() const { return time_; }

    // Playback speed; 0 pauses, negative values count as 0.
    float speed = 1;
    // Advance by unscaled time instead of the scaled frame time.
    bool unscaledTime = false;
    // Receives every event of every clip.
    EventHandler onEvent;

    void Update(float deltaTime, float unscaledDeltaTime);

private:
    // False when a callback replaced or stopped the playback.
    bool FireEventsUpTo(float time, bool inclusiveEnd);

    Node& node_;
    std::unordered_map<std::string, std::shared_ptr<const AnimationClip>> clips_;
    std::shared_ptr<const AnimationClip> clip_;
    std::function<void()> onEnd_;
    float time_ = 0;
    size_t nextEvent_ = 0;
    uint64_t playId_ = 0;
};

}  // namespace orv::platform::ui
