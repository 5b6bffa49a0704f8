#pragma once
#include <vector>

#include "platform/runtime/Runtime.h"
#include "platform/ui/Node.h"

namespace orv {

// Fades a group with one value: remembers the alpha of every picture and text below its
// root when started, then each frame sets each of them to its remembered alpha times
// `alpha` (clamped to 0..1).
class UIAlphaController {
public:
    platform::ui::Node* root = nullptr;
    float alpha = 1;

    void Start(platform::Runtime& runtime);
    // Applies `alpha` now (the frame callback does this every frame).
    void Apply();

private:
    struct Remembered {
        platform::ui::Node* node;
        float alpha;
    };
    void Remember(platform::ui::Node& node);

    std::vector<Remembered> elements_;
    platform::Runtime::Registration update_;
};

}  // namespace orv
