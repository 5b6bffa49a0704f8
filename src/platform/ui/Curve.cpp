/*
 * Keeps keys sorted by time and blends between the two that surround the requested time. Evaluate
 * searches by halves, so it depends on AddKey inserting in order; callers may add keys in any
 * order.
 */
#include "platform/ui/Curve.h"

#include <algorithm>

namespace orv::platform::ui {

Curve::Curve(std::initializer_list<Key> keys) {
    for (const Key& k : keys) AddKey(k);
}

Curve Curve::Line(float from, float to, float duration, Ease ease) {
    return Curve{{0, from, Ease::Linear}, {duration, to, ease}};
}

void Curve::AddKey(Key key) {
    // A key goes after those with the same time, so two inner keys at one time make a jump to the
    // later-added value.
    auto at = std::upper_bound(keys_.begin(), keys_.end(), key.time,
                               [](float t, const Key& k) { return t < k.time; });
    keys_.insert(at, key);
}

float Curve::ApplyEase(Ease ease, float t) {
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::EaseIn: return t * t;
        case Ease::EaseOut: return 1 - (1 - t) * (1 - t);
        case Ease::EaseInOut: return t * t * (3 - 2 * t);
        case Ease::Step: return t < 1 ? 0.0f : 1.0f;
    }
    return t;
}

float Curve::Evaluate(float time) const {
    if (keys_.empty()) return 0;
    // NaN counts as the start: no key would bracket it.
    if (!(time > keys_.front().time)) return keys_.front().value;
    if (time >= keys_.back().time) return keys_.back().value;
    auto next = std::upper_bound(keys_.begin(), keys_.end(), time,
                                 [](float t, const Key& k) { return t < k.time; });
    // The end checks guarantee a key on both sides. Keys (0, 0) and (2, 10) at time 0.5 give t =
    // 0.25: 2.5 when linear, 0.625 with EaseIn.
    const Key& b = *next;
    const Key& a = *(next - 1);
    float span = b.time - a.time;
    float t = span > 0 ? (time - a.time) / span : 1;
    return a.value + (b.value - a.value) * ApplyEase(b.ease, t);
}

}  // namespace orv::platform::ui
