#pragma once
#include <cstdint>

namespace orv::platform::ui {
class Node;
}

namespace orv {

// Whether a node is on screen, and when it has just come on screen: active with all its
// ancestors and on a canvas that is shown. A node updated once per frame while active
// asks Appeared each frame; a frame that skipped it (hidden by an ancestor) counts as
// hidden.
class UiVisibility {
public:
    static bool IsShown(const platform::ui::Node& node);

    // True on the first update in which `node` is shown after not being shown.
    bool Appeared(const platform::ui::Node& node);

private:
    bool wasShown_ = false;
    uint64_t lastFrame_ = 0;
};

}  // namespace orv
