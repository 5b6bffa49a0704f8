/*
 * Keeps a tree of rectangles in which parents own their children, and walks it from the top for
 * updating, layout, drawing and hit-testing. Layout stores each node's size and screen transform,
 * computed from its parent's, and drawing and hit-testing read those stored results, so a changed
 * position shows after the next Layout. Children are drawn in list order and hit in reverse, so
 * the topmost one wins. Destroy merely sets flags, and PurgeDestroyed frees the nodes later.
 */
#include "platform/ui/Node.h"

#include <algorithm>

#include "platform/ui/Animator.h"

namespace orv::platform::ui {

Node::Node(std::string name) : name_(std::move(name)) {}

// Defined here because deleting the animator needs the complete Animator type, which the header
// only declares.
Node::~Node() = default;

// Takes ownership of a child that must not be null. References to nodes survive growth of the
// list, since it holds pointers.
Node& Node::AddChild(std::unique_ptr<Node> child) {
    child->parent_ = this;
    children_.push_back(std::move(child));
    return *children_.back();
}

void Node::Destroy() {
    destroyed_ = true;
    // Marks the path up to the root so that PurgeDestroyed can skip subtrees with nothing to free.
    for (Node* p = parent_; p; p = p->parent_) p->hasDestroyedChild_ = true;
}

void Node::PurgeDestroyed() {
    if (!hasDestroyedChild_) return;
    hasDestroyedChild_ = false;
    // Direct children go first, so the walk below never enters a freed subtree.
    std::erase_if(children_, [](const std::unique_ptr<Node>& c) { return c->destroyed_; });
    for (auto& c : children_) c->PurgeDestroyed();
}

void Node::SetAsLastSibling() {
    if (!parent_) return;
    auto& list = parent_->children_;
    auto it = std::find_if(list.begin(), list.end(), [this](const auto& c) { return c.get() == this; });
    // Rotating keeps the order of the others: moving A in [A, B, C] gives [B, C, A].
    if (it != list.end()) std::rotate(it, it + 1, list.end());
}

// A child's whole subtree is searched before its next sibling. Destroyed subtrees are skipped,
// inactive ones are not.
Node* Node::Find(std::string_view name) const {
    for (const auto& c : children_) {
        if (c->destroyed_) continue;
        if (c->name_ == name) return c.get();
        if (Node* found = c->Find(name)) return found;
    }
    return nullptr;
}

void Node::Place(Vec2 anchor, Vec2 pivotPoint, Vec2 position, Vec2 size) {
    anchorMin = anchorMax = anchor;
    pivot = pivotPoint;
    anchoredPosition = position;
    sizeDelta = size;
}

void Node::Stretch(float left, float top, float right, float bottom) {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    // The far margins are negated because offsets point right and down from the anchor corner.
    // Margins of 10 give a size delta of -20.
    SetOffsets({left, top}, {-right, -bottom});
}

void Node::SetOffsets(Vec2 offsetMin, Vec2 offsetMax) {
    sizeDelta = offsetMax - offsetMin;
    // The inverse of OffsetMin, using the present pivot; changing the pivot afterwards moves the
    // edges.
    anchoredPosition = offsetMin + sizeDelta * pivot;
}

// Before the first Layout the parent size is zero. Later, anchors 0 to 1 in a parent 800 wide turn
// a width of 300 into a delta of -500.
void Node::SetSize(Vec2 size) {
    Vec2 span = (anchorMax - anchorMin) * parentSize_;
    sizeDelta = size - span;
}

bool Node::ActiveInHierarchy() const {
    for (const Node* n = this; n; n = n->parent_) {
        if (!n->active || n->destroyed_) return false;
    }
    return true;
}

Color Node::InheritedColor() const {
    Color c = color;
    for (const Node* n = parent_; n; n = n->parent_) c = c * n->color;
    return c;
}

Rect Node::WorldBoundsOf(const Rect& local) const {
    // All four corners are needed, since under rotation any of them can be the outermost.
    Vec2 corners[4] = {world_.Apply(local.Position()), world_.Apply({local.Right(), local.y}),
                       world_.Apply({local.Right(), local.Bottom()}), world_.Apply({local.x, local.Bottom()})};
    float l = corners[0].x, r = l, t = corners[0].y, b = t;
    for (const Vec2& p : corners) {
        l = std::min(l, p.x);
        r = std::max(r, p.x);
        t = std::min(t, p.y);
        b = std::max(b, p.y);
    }
    return {l, t, r - l, b - t};
}

float Node::PreferredWidth(UiContext&) {
    // Between spread anchors the delta is no size by itself, so the last laid-out width is used.
    return anchorMin.x == anchorMax.x ? sizeDelta.x : size_.x;
}

float Node::PreferredHeight(UiContext&, float) {
    return anchorMin.y == anchorMax.y ? sizeDelta.y : size_.y;
}

void Node::Update(float deltaTime, float unscaledDeltaTime) {
    if (animator_) animator_->Update(deltaTime, unscaledDeltaTime);
    // Index loop: callbacks may add children while we walk.
    for (size_t i = 0; i < children_.size(); ++i) {
        Node* c = children_[i].get();
        if (c->active && !c->destroyed_) c->Update(deltaTime, unscaledDeltaTime);
    }
}

void Node::Layout(UiContext& ctx, Vec2 parentSize, const Affine& parentWorld) {
    // Stored before FitSelf, which may call SetSize and so needs the current parent size.
    parentSize_ = parentSize;
    FitSelf(ctx);
    Vec2 anchorLo = anchorMin * parentSize;
    Vec2 anchorHi = anchorMax * parentSize;
    size_ = (anchorHi - anchorLo) + sizeDelta;
    size_ = {std::max(0.0f, size_.x), std::max(0.0f, size_.y)};
    // The pivot also picks the reference point within the anchor span. For anchors 0 to 1, pivot
    // 0.5, parent width 800, delta -20 and position 0, the size is 780, the reference 400 and the
    // left edge 10.
    Vec2 anchorRef = anchorLo + (anchorHi - anchorLo) * pivot;
    Vec2 pivotPos = anchorRef + anchoredPosition;
    position_ = pivotPos - size_ * pivot;
    Vec2 pivotLocal = size_ * pivot;
    world_ = parentWorld * Affine::Translate(pivotPos);
    if (rotation != 0) world_ = world_ * Affine::Rotate(rotation);
    if (scale.x != 1 || scale.y != 1) world_ = world_ * Affine::Scale(scale);
    // Read from right to left: a local point is shifted to put the pivot at the origin, then
    // scaled, rotated, moved into the parent and mapped to the screen.
    world_ = world_ * Affine::Translate(Vec2{} - pivotLocal);
    ArrangeChildren(ctx);
    for (const auto& c : children_) {
        if (c->active && !c->destroyed_) c->Layout(ctx, size_, world_);
    }
}

void Node::Draw(UiContext& ctx, Color inherited) {
    if (!active || destroyed_) return;
    Color own = inherited * color;
    // Alpha multiplies down the tree, so a clear node hides its whole subtree.
    if (own.a <= 0) return;
    // Children may reach outside this rectangle, so only the node's own drawing is culled.
    std::optional<Rect> clip = ctx.Clip();
    Rect bounds = clip || clipChildren ? WorldBounds() : Rect{};
    Rect visible = clip ? bounds.Intersect(*clip) : Rect{};
    if (!clip || (visible.width > 0 && visible.height > 0)) DrawSelf(ctx, own);
    if (clipChildren) ctx.PushClip(bounds);
    for (const auto& c : children_) c->Draw(ctx, own);
    if (clipChildren) ctx.PopClip();
}

bool Node::HitsSelf(Vec2 local) const {
    // The right and bottom edges are outside, so neighbours that share an edge don't both claim
    // it.
    return local.x >= 0 && local.y >= 0 && local.x < size_.x && local.y < size_.y;
}

Node* Node::HitTest(Vec2 screenPoint) {
    if (!active || destroyed_ || (color.a <= 0 && !hitWhenClear)) return nullptr;
    Vec2 local = WorldToLocal(screenPoint);
    bool inside = HitsSelf(local);
    // Without clipping, children are still tested when the point is outside this rectangle.
    if (clipChildren && !inside) return nullptr;
    for (auto it = children_.rbegin(); it != children_.rend(); ++it) {
        if (Node* hit = (*it)->HitTest(screenPoint)) return hit;
    }
    return raycastTarget && inside ? this : nullptr;
}

Animator& Node::GetAnimator() {
    if (!animator_) animator_ = std::make_unique<Animator>(*this);
    return *animator_;
}

}  // namespace orv::platform::ui
