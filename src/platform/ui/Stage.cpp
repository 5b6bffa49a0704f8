/*
 * Owns the canvases, runs update, layout and drawing over them, and routes pointer, wheel and key
 * input. Drawing walks the canvases from lowest to highest sort order and hit testing walks them
 * the other way, so the one drawn last is asked first. A press lives in raw pointers to a button
 * and a scroll view from PointerDown to PointerUp; they are checked before each use and before
 * Update frees canvases.
 */
#include "platform/ui/Stage.h"

#include <algorithm>

#include "platform/ui/Button.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Screen.h"

namespace orv::platform::ui {
namespace {

// The search starts at the node itself, and a null node simply gives nullptr, so hit test results
// can be passed in unchecked.
template <class T>
T* NearestAncestor(Node* node) {
    for (Node* n = node; n; n = n->Parent()) {
        if (auto* t = dynamic_cast<T*>(n)) return t;
    }
    return nullptr;
}

bool IsWithin(const Node* node, const Node* ancestor) {
    for (const Node* n = node; n; n = n->Parent()) {
        if (n == ancestor) return true;
    }
    return false;
}

}  // namespace

Stage::Stage(PictureRegistry& pictures, FontProvider* fonts) {
    ctx_.pictures = &pictures;
    ctx_.fonts = fonts;
}

Stage::~Stage() = default;

// The reference survives later additions because the vector holds pointers; it ends when Update
// erases the canvas after its destruction.
Canvas& Stage::AddCanvas(std::string name, int sortOrder) {
    canvases_.push_back(std::make_unique<Canvas>(std::move(name), sortOrder));
    return *canvases_.back();
}

Canvas* Stage::FindCanvas(std::string_view name) const {
    for (const auto& c : canvases_) {
        if (!c->Destroyed() && c->Name() == name) return c.get();
    }
    return nullptr;
}

// Searches in the order canvases were added, not in sort order, and tries a canvas's own name
// before its descendants.
Node* Stage::Find(std::string_view name) const {
    for (const auto& c : canvases_) {
        if (c->Destroyed()) continue;
        if (c->Name() == name) return c.get();
        if (Node* n = c->Find(name)) return n;
    }
    return nullptr;
}

std::vector<Node*> Stage::FindAll(std::string_view name) const {
    std::vector<Node*> found;
    // The lambda receives itself as an argument in order to recurse. A destroyed node hides its
    // whole subtree.
    const auto visit = [&](const auto& self, Node& node) -> void {
        if (node.Destroyed()) return;
        if (node.Name() == name) found.push_back(&node);
        for (const auto& child : node.Children()) self(self, *child);
    };
    for (const auto& c : canvases_) visit(visit, *c);
    return found;
}

// Refills one shared buffer, so a returned reference changes with the next call. The stable sort
// keeps equal sort orders in the order they were added, which puts the later canvas on top.
const std::vector<Canvas*>& Stage::Sorted() {
    sorted_.clear();
    for (const auto& c : canvases_) {
        if (!c->Destroyed()) sorted_.push_back(c.get());
    }
    std::stable_sort(sorted_.begin(), sorted_.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortOrder < b->sortOrder; });
    return sorted_;
}

void Stage::ForgetDestroyedTargets() {
    if (pressed_ && !pressed_->ActiveInHierarchy()) pressed_ = nullptr;
    if (dragCandidate_ && !dragCandidate_->ActiveInHierarchy()) dragCandidate_ = nullptr;
    if (dragging_ && !dragging_->ActiveInHierarchy()) dragging_ = nullptr;
}

void Stage::Update(float deltaTime, float unscaledDeltaTime) {
    // Indexing instead of iterators lets an update add canvases: the vector may reallocate, and
    // the new ones are updated in this same pass.
    for (size_t i = 0; i < canvases_.size(); ++i) {
        Canvas* c = canvases_[i].get();
        if (c->active && !c->Destroyed()) c->Update(deltaTime, unscaledDeltaTime);
    }
    // Dereferences the stored targets, so it must come before the erase below frees canvases.
    ForgetDestroyedTargets();
    std::erase_if(canvases_, [](const std::unique_ptr<Canvas>& c) { return c->Destroyed(); });
    for (const auto& c : canvases_) c->PurgeDestroyed();
}

void Stage::Layout() {
    Vec2 screen{Screen::Width(), Screen::Height()};
    for (Canvas* c : Sorted()) {
        if (c->active) c->LayoutCanvas(ctx_, screen);
    }
}

void Stage::Draw(Renderer& renderer, Color clear) {
    ctx_.renderer = &renderer;
    renderer.BeginFrame(clear);
    for (Canvas* c : Sorted()) {
        if (c->shown) c->Draw(ctx_, Color::White());
    }
    renderer.EndFrame();
}

Node* Stage::HitTest(Vec2 screenPoint) {
    const auto& order = Sorted();
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        Canvas* c = *it;
        if (!c->shown || !c->active) continue;
        if (Node* hit = c->HitTest(screenPoint)) return hit;
        // A modal canvas ends the search even when the point misses it, so canvases below get no
        // input.
        if (c->modal) return nullptr;
    }
    return nullptr;
}

void Stage::PointerDown(Vec2 screenPoint) {
    ForgetDestroyedTargets();
    pointerDown_ = true;
    pressPoint_ = lastPoint_ = screenPoint;
    dragging_ = nullptr;
    Node* hit = HitTest(screenPoint);
    pressed_ = NearestAncestor<Button>(hit);
    // A disabled button swallows the press, yet a scroll view around it can still be dragged.
    if (pressed_ && !pressed_->interactable) pressed_ = nullptr;
    dragCandidate_ = NearestAncestor<ScrollView>(hit);
    if (pressed_) pressed_->PointerDown();
}

void Stage::PointerMove(Vec2 screenPoint) {
    ForgetDestroyedTargets();
    Vec2 delta = screenPoint - lastPoint_;
    lastPoint_ = screenPoint;
    if (!pointerDown_) return;
    // Button and scroll view both wait for this decision. Crossing the threshold releases the
    // button without a click and hands the gesture to the view.
    if (!dragging_ && dragCandidate_ && (screenPoint - pressPoint_).Length() > dragThreshold) {
        dragging_ = dragCandidate_;
        if (pressed_) pressed_->Release();
        pressed_ = nullptr;
        dragging_->BeginDrag();
        // Measured from the press point so the content catches up with the pointer. With a
        // threshold of 10, a press at 100 and moves to 106 and then 113, the first drag is 13
        // rather than 7.
        delta = screenPoint - pressPoint_;
    }
    if (dragging_) dragging_->Drag(delta);
}

void Stage::PointerUp(Vec2 screenPoint) {
    ForgetDestroyedTargets();
    pointerDown_ = false;
    if (dragging_) {
        dragging_->EndDrag();
        dragging_ = nullptr;
    }
    dragCandidate_ = nullptr;
    // The member is cleared before any callback runs, so a click handler that calls back into the
    // stage finds no press in progress.
    Button* button = pressed_;
    pressed_ = nullptr;
    if (!button) return;
    Node* hit = HitTest(screenPoint);
    // The hit may be a child of the button, such as its label, so ancestry is tested instead of
    // equality.
    bool over = hit && IsWithin(hit, button);
    button->Release();
    // Checked again because the button may have been disabled or deactivated since the press.
    if (over && button->interactable && button->ActiveInHierarchy()) {
        button->Click();
        if (onButtonClick) onButtonClick(*button);
    }
}

void Stage::Wheel(Vec2 screenPoint, float notches) {
    if (auto* view = NearestAncestor<ScrollView>(HitTest(screenPoint))) view->Wheel(notches);
}

void Stage::KeyDown(int key) {
    const Canvas* modal = nullptr;
    const auto& order = Sorted();
    for (auto it = order.rbegin(); it != order.rend() && !modal; ++it) {
        if ((*it)->modal && (*it)->shown && (*it)->active) modal = *it;
    }
    // By id: a handler may add or remove handlers; removed ones that have not run yet are skipped.
    std::vector<uint64_t> ids;
    for (const KeyHandler& h : keyHandlers_) {
        // With a modal canvas up, only handlers owned by the topmost one run; with none, only
        // handlers without an owner do.
        if (h.key == key && h.handler && h.owner == modal) ids.push_back(h.id);
    }
    for (uint64_t id : ids) {
        auto it = std::find_if(keyHandlers_.begin(), keyHandlers_.end(), [id](const KeyHandler& h) { return h.id == id; });
        if (it == keyHandlers_.end()) continue;
        // Called through a copy, since the handler may remove itself or add others, which would
        // destroy or move the stored function while it runs.
        std::function<void()> handler = it->handler;
        handler();
    }
}

uint64_t Stage::AddKeyHandler(int key, std::function<void()> handler, const Canvas* owner) {
    const uint64_t id = nextKeyHandler_++;
    keyHandlers_.push_back({id, key, std::move(handler), owner});
    return id;
}

void Stage::RemoveKeyHandler(uint64_t id) {
    std::erase_if(keyHandlers_, [id](const KeyHandler& h) { return h.id == id; });
}

}  // namespace orv::platform::ui
