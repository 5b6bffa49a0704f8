#pragma once
#include <initializer_list>
#include <vector>

namespace orv::platform::ui {

enum class Ease { Linear, EaseIn, EaseOut, EaseInOut, Step };

// A value over time from keys; the ease of a key shapes the segment that ends at it.
// Before the first key the curve holds the first value, after the last the last one.
class Curve {
public:
    struct Key {
        float time = 0;
        float value = 0;
        Ease ease = Ease::Linear;
    };

    Curve() = default;
    Curve(std::initializer_list<Key> keys);
    static Curve Constant(float value) { return Curve{{0, value}}; }
    static Curve Line(float from, float to, float duration, Ease ease = Ease::Linear);

    void AddKey(Key key);
    float Evaluate(float time) const;
    float Duration() const { return keys_.empty() ? 0 : keys_.back().time; }
    bool Empty() const { return keys_.empty(); }

    static float ApplyEase(Ease ease, float t);

private:
    std::vector<Key> keys_;
};

}  // namespace orv::platform::ui
