#pragma once
#include <map>
#include <string>
#include <string_view>
#include <utility>

#include "platform/ui/Node.h"

namespace orv {

// The named places a screen publishes for widgets built elsewhere (a bottom-row slot, a bar
// slot): the parent a widget goes under and the rectangle it takes there. A widget mounted in
// a slot is a child of the slot's parent, so the screen decides where the slot is and the
// feature only which widget fills it.
class MountPoints {
public:
    struct Slot {
        platform::ui::Node* parent = nullptr;
        platform::ui::Vec2 anchorMin;
        platform::ui::Vec2 anchorMax;
        platform::ui::Vec2 pivot;
        platform::ui::Vec2 anchoredPosition;
        platform::ui::Vec2 sizeDelta;

        // Gives `widget` the slot's rectangle.
        void Fit(platform::ui::Node& widget) const;
        // Adds a T under the slot's parent in the slot's rectangle.
        template <class T, class... Args>
        T& Add(Args&&... args) const {
            T& widget = parent->Add<T>(std::forward<Args>(args)...);
            Fit(widget);
            return widget;
        }
    };

    // A slot of fixed size (as Node::Place takes it).
    static Slot At(platform::ui::Node& parent, platform::ui::Vec2 anchor, platform::ui::Vec2 pivot,
                   platform::ui::Vec2 position, platform::ui::Vec2 size);
    // A slot between two anchors, its edges `offsetMin`, `offsetMax` from them (as Node::SetOffsets takes them).
    static Slot Between(platform::ui::Node& parent, platform::ui::Vec2 anchorMin, platform::ui::Vec2 anchorMax,
                        platform::ui::Vec2 pivot, platform::ui::Vec2 offsetMin, platform::ui::Vec2 offsetMax);

    // Publishes (or replaces) the slot called `name`.
    void Publish(std::string name, const Slot& slot);
    // The slot called `name`; nullptr when the screen has none.
    const Slot* Find(std::string_view name) const;

private:
    std::map<std::string, Slot, std::less<>> slots_;
};

}  // namespace orv
