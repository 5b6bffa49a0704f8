/*
 * Stores named rectangles, each with the parent it belongs to, and copies them onto widgets. Slots
 * keep a plain pointer to the parent, so the parent must outlive their use.
 */
#include "gameui/MountPoints.h"

namespace orv {

using platform::ui::Node;
using platform::ui::Vec2;

void MountPoints::Slot::Fit(Node& widget) const {
    widget.anchorMin = anchorMin;
    widget.anchorMax = anchorMax;
    widget.pivot = pivot;
    widget.anchoredPosition = anchoredPosition;
    widget.sizeDelta = sizeDelta;
}

MountPoints::Slot MountPoints::At(Node& parent, Vec2 anchor, Vec2 pivot, Vec2 position, Vec2 size) {
    return Slot{&parent, anchor, anchor, pivot, position, size};
}

MountPoints::Slot MountPoints::Between(Node& parent, Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot, Vec2 offsetMin,
                                       Vec2 offsetMax) {
    const Vec2 size = offsetMax - offsetMin;
    // Offsets 10 and 110 on one axis give size 100 and, with pivot 0.5, position 10 + 50 = 60.
    return Slot{&parent, anchorMin, anchorMax, pivot, offsetMin + size * pivot, size};
}

// Publishing a name again overwrites the slot in place, so a pointer from Find stays valid and
// sees the new rectangle.
void MountPoints::Publish(std::string name, const Slot& slot) { slots_[std::move(name)] = slot; }

const MountPoints::Slot* MountPoints::Find(std::string_view name) const {
    auto it = slots_.find(name);
    return it == slots_.end() ? nullptr : &it->second;
}

}  // namespace orv
