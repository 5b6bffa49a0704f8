#pragma once
#include <string>
#include <vector>

#include "platform/ui/Curve.h"

namespace orv::platform::ui {

class Node;

// What a clip track drives on its node.
enum class AnimatedProperty {
    PositionX, PositionY,  // anchored position
    ScaleX, ScaleY, Scale, // Scale sets both axes
    Rotation,
    Alpha,
    ColorR, ColorG, ColorB,
    Width, Height          // size delta
};

// A named animation: curves for node properties, events at given times, and whether it
// loops. Clips are plain data; an Animator plays them.
struct AnimationClip {
    struct Track {
        AnimatedProperty property;
        Curve curve;
    };
    struct Event {
        float time = 0;
        std::string name;
    };

    std::string name;
    std::vector<Track> tracks;
    std::vector<Event> events;  // kept sorted by time
    bool loop = false;
    // Zero means the longest track (or the last event).
    float length = 0;

    AnimationClip& Animate(AnimatedProperty property, Curve curve);
    AnimationClip& AddEvent(float time, std::string eventName);
    float Duration() const;
    // Sets every animated property of `node` to its value at `time`.
    void Apply(Node& node, float time) const;
};

}  // namespace orv::platform::ui
