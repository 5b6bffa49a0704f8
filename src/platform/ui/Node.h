#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/Affine.h"
#include "platform/ui/Color.h"
#include "platform/ui/Rect.h"
#include "platform/ui/UiContext.h"

namespace orv::platform::ui {

class Animator;

// One element of the scene graph. Its rectangle is placed inside the parent's by anchors
// (fractions of the parent's size), a pivot (fraction of its own size), an anchored
// position (pivot relative to the anchor point) and a size delta (size beyond the anchor
// span). Scale and rotation turn around the pivot. Colour, alpha and the active flag are
// inherited by the children. Coordinates: x right, y down, (0,0) at the parent's top-left.
class Node {
public:
    explicit Node(std::string name = {});
    virtual ~Node();
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    // --- tree ---
    template <class T, class... Args>
    T& Add(Args&&... args) {
        auto child = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *child;
        AddChild(std::move(child));
        return ref;
    }
    Node& AddChild(std::unique_ptr<Node> child);
    // Removes the node from its parent at the end of the current update (safe from
    // callbacks); it stops being drawn, laid out and hit at once.
    void Destroy();
    bool Destroyed() const { return destroyed_; }
    // Drops destroyed descendants; the stage calls this once per frame.
    void PurgeDestroyed();
    Node* Parent() const { return parent_; }
    const std::vector<std::unique_ptr<Node>>& Children() const { return children_; }
    Node* Child(size_t index) const { return index < children_.size() ? children_[index].get() : nullptr; }
    // Moves this node to the end of its parent's children (drawn last, hit first).
    void SetAsLastSibling();
    // The first descendant (depth first, not this node) with this name; nullptr if none.
    Node* Find(std::string_view name) const;
    template <class T>
    T* FindAs(std::string_view name) const { return dynamic_cast<T*>(Find(name)); }

    // --- rectangle ---
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition;
    Vec2 sizeDelta{100, 100};
    Vec2 scale{1, 1};
    float rotation = 0;  // degrees, clockwise

    void SetAnchors(Vec2 min, Vec2 max) { anchorMin = min; anchorMax = max; }
    // Places the node at a fixed size with anchor, pivot and position in one call.
    void Place(Vec2 anchor, Vec2 pivotPoint, Vec2 position, Vec2 size);
    // Fills the parent, inset by the given margins.
    void Stretch(float left = 0, float top = 0, float right = 0, float bottom = 0);
    // The edges relative to the anchor corners (as anchored position and size delta encode them).
    Vec2 OffsetMin() const { return anchoredPosition - sizeDelta * pivot; }
    Vec2 OffsetMax() const { return anchoredPosition + sizeDelta * (Vec2{1, 1} - pivot); }
    void SetOffsets(Vec2 offsetMin, Vec2 offsetMax);
    // Sets the size of the rectangle, whatever the anchors (uses the last laid-out parent size).
    void SetSize(Vec2 size);

    // --- state ---
    bool active = true;
    Color color = Color::White();
    bool ignoreLayout = false;     // stacks leave this node where its own rectangle puts it
    bool raycastTarget = false;    // hit-testing may stop here
    bool hitWhenClear = false;     // hit even while its own colour is clear (an invisible tap
                                   // target); a clear ancestor still hides it
    bool clipChildren = false;     // children are drawn and hit only inside this rectangle

    bool ActiveInHierarchy() const;
    void SetAlpha(float alpha) { color.a = alpha; }
    // Own colour times every ancestor's.
    Color InheritedColor() const;

    // --- results of the last layout ---
    // Size of the rectangle, and its top-left in the parent's space.
    Vec2 Size() const { return size_; }
    Vec2 LocalPosition() const { return position_; }
    // Maps this node's space (0,0 .. Size()) to screen pixels.
    const Affine& WorldTransform() const { return world_; }
    Vec2 LocalToWorld(Vec2 p) const { return world_.Apply(p); }
    Vec2 WorldToLocal(Vec2 p) const { return world_.Inverse().Apply(p); }
    // Axis-aligned screen rectangle around the transformed rectangle.
    Rect WorldBounds() const { return WorldBoundsOf({0, 0, size_.x, size_.y}); }
    // The same around a rectangle of this node's space.
    Rect WorldBoundsOf(const Rect& local) const;
    Vec2 WorldCenter() const { return LocalToWorld(size_ * 0.5f); }

    // --- overridables ---
    // Preferred sizes for stacks; by default the rectangle's own size.
    virtual float PreferredWidth(UiContext& ctx);
    virtual float PreferredHeight(UiContext& ctx, float width);
    // Per-frame work: animations, scrolling, effects.
    virtual void Update(float deltaTime, float unscaledDeltaTime);

    // Positions this node inside a parent of `parentSize` whose space maps to the screen
    // by `parentWorld`, then lays out the children.
    void Layout(UiContext& ctx, Vec2 parentSize, const Affine& parentWorld);
    void Draw(UiContext& ctx, Color inherited);
    // The deepest hit raycast target under `screenPoint` among this node and its
    // descendants, topmost first; nullptr if none.
    Node* HitTest(Vec2 screenPoint);

    // The node's animation player, created on first use.
    Animator& GetAnimator();
    Animator* FindAnimator() const { return animator_.get(); }

protected:
    // Before the own rectangle is computed (content-sized nodes set their size here).
    virtual void FitSelf(UiContext&) {}
    // After the own rectangle, before the children (stacks place their children here).
    virtual void ArrangeChildren(UiContext&) {}
    virtual void DrawSelf(UiContext&, Color) {}
    // Whether `local` (in this node's space) counts as a hit; the rectangle by default.
    virtual bool HitsSelf(Vec2 local) const;

private:
    std::string name_;
    Node* parent_ = nullptr;
    std::vector<std::unique_ptr<Node>> children_;
    std::unique_ptr<Animator> animator_;
    bool destroyed_ = false;
    bool hasDestroyedChild_ = false;
    Vec2 size_;
    Vec2 position_;
    Vec2 parentSize_;
    Affine world_;
};

}  // namespace orv::platform::ui
