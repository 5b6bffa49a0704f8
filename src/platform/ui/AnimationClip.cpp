/*
 * Builds clips and writes their values to a node. Animate and AddEvent return the clip so calls
 * can be chained, and Apply evaluates the tracks at one time without keeping playback state, so it
 * can be called for times in whatever order.
 */
#include "platform/ui/AnimationClip.h"

#include <algorithm>

#include "platform/ui/Node.h"

namespace orv::platform::ui {

AnimationClip& AnimationClip::Animate(AnimatedProperty property, Curve curve) {
    tracks.push_back({property, std::move(curve)});
    return *this;
}

AnimationClip& AnimationClip::AddEvent(float time, std::string eventName) {
    // Inserting after equal times keeps events of the same moment in the order they were added.
    auto at = std::upper_bound(events.begin(), events.end(), time,
                               [](float t, const Event& e) { return t < e.time; });
    events.insert(at, {time, std::move(eventName)});
    return *this;
}

float AnimationClip::Duration() const {
    if (length > 0) return length;
    // The events are sorted, so the last one is also the latest.
    float d = events.empty() ? 0 : events.back().time;
    for (const Track& t : tracks) d = std::max(d, t.curve.Duration());
    return d;
}

void AnimationClip::Apply(Node& node, float time) const {
    // Tracks run in the order they were added. When two drive the same value the later one wins,
    // for example Scale after ScaleX.
    for (const Track& t : tracks) {
        float v = t.curve.Evaluate(time);
        switch (t.property) {
            case AnimatedProperty::PositionX: node.anchoredPosition.x = v; break;
            case AnimatedProperty::PositionY: node.anchoredPosition.y = v; break;
            case AnimatedProperty::ScaleX: node.scale.x = v; break;
            case AnimatedProperty::ScaleY: node.scale.y = v; break;
            case AnimatedProperty::Scale: node.scale = {v, v}; break;
            case AnimatedProperty::Rotation: node.rotation = v; break;
            case AnimatedProperty::Alpha: node.color.a = v; break;
            case AnimatedProperty::ColorR: node.color.r = v; break;
            case AnimatedProperty::ColorG: node.color.g = v; break;
            case AnimatedProperty::ColorB: node.color.b = v; break;
            case AnimatedProperty::Width: node.sizeDelta.x = v; break;
            case AnimatedProperty::Height: node.sizeDelta.y = v; break;
        }
    }
}

}  // namespace orv::platform::ui
