#pragma once
#include "platform/ui/Node.h"

namespace orv::platform::ui {

// Lays its active children out in a column or a row, in child order. Children marked
// ignoreLayout are left alone. Along the stacking axis a child gets its preferred size
// when controlChildSize is set, else keeps its own; across it a child fills the stack when
// expandCross is set, else keeps its own size (or its preferred one with controlChildSize)
// and is aligned by crossAlign. With fitContent the stack sizes itself along the stacking
// axis to its content (scroll view contents).
class Stack : public Node {
public:
    enum class Direction { Vertical, Horizontal };
    enum class Align { Start, Center, End };

    explicit Stack(std::string name = {}, Direction direction = Direction::Vertical);

    Direction direction;
    float spacing = 0;
    float paddingLeft = 0, paddingTop = 0, paddingRight = 0, paddingBottom = 0;
    Align mainAlign = Align::Start;   // where the content sits when shorter than the stack
    Align crossAlign = Align::Start;
    bool controlChildSize = false;
    bool expandCross = true;
    bool fitContent = false;

    void SetPadding(float all) { paddingLeft = paddingTop = paddingRight = paddingBottom = all; }

    float PreferredWidth(UiContext& ctx) override;
    float PreferredHeight(UiContext& ctx, float width) override;

protected:
    void FitSelf(UiContext& ctx) override;
    void ArrangeChildren(UiContext& ctx) override;

private:
    bool Laid(const Node& child) const { return child.active && !child.Destroyed() && !child.ignoreLayout; }
    // The size a child gets given the stack's inner cross size.
    Vec2 ChildSize(UiContext& ctx, Node& child, float innerCross);
    float ChildWidth(UiContext& ctx, Node& child) const;
    float ChildHeight(UiContext& ctx, Node& child, float width) const;
};

}  // namespace orv::platform::ui
