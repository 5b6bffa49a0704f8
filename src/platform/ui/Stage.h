#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/Canvas.h"
#include "platform/ui/UiContext.h"

namespace orv::platform::ui {

class Button;
class ScrollView;

// The whole UI: its canvases, the per-frame update, layout and drawing, and input.
// Pointer input (mouse or one touch) goes to the topmost raycast target under the
// pointer among shown canvases, highest sort order first; a shown modal canvas stops the
// search below it. A press on a button clicks when released over it; moving further than
// dragThreshold inside a scroll view turns the press into a drag of that view. Keys go to
// the key handlers; while a modal canvas is shown, only to those of the topmost one.
class Stage {
public:
    Stage(PictureRegistry& pictures, FontProvider* fonts);
    ~Stage();

    UiContext& Context() { return ctx_; }

    Canvas& AddCanvas(std::string name, int sortOrder = 0);
    // Removes the canvas at the end of the current update.
    void RemoveCanvas(Canvas& canvas) { canvas.Destroy(); }
    Canvas* FindCanvas(std::string_view name) const;
    // The first node of this name in any canvas.
    Node* Find(std::string_view name) const;
    // Every node of this name, in the order Find meets them.
    std::vector<Node*> FindAll(std::string_view name) const;
    template <class T>
    T* FindAs(std::string_view name) const { return dynamic_cast<T*>(Find(name)); }

    // Animations, scrolling and effects, then removal of destroyed nodes.
    void Update(float deltaTime, float unscaledDeltaTime);
    // Lays every canvas out over the screen (Screen::Width() x Screen::Height()).
    void Layout();
    void Draw(Renderer& renderer, Color clear = Color::Black());

    // --- input, in screen pixels ---
    Node* HitTest(Vec2 screenPoint);
    void PointerDown(Vec2 screenPoint);
    void PointerMove(Vec2 screenPoint);
    void PointerUp(Vec2 screenPoint);
    void Wheel(Vec2 screenPoint, float notches);
    void KeyDown(int key);
    // Returns an id for RemoveKeyHandler; a handler that reaches into a scene must be
    // removed when the scene goes away. A handler owned by a (modal) canvas runs only while
    // that canvas is the topmost shown modal one; the others only while none is shown.
    uint64_t AddKeyHandler(int key, std::function<void()> handler, const Canvas* owner = nullptr);
    void RemoveKeyHandler(uint64_t id);

    float dragThreshold = 8;
    // Runs after any button's click handlers (tap sounds, haptics).
    std::function<void(Button&)> onButtonClick;

private:
    const std::vector<Canvas*>& Sorted();
    void ForgetDestroyedTargets();

    UiContext ctx_;
    std::vector<std::unique_ptr<Canvas>> canvases_;
    std::vector<Canvas*> sorted_;
    struct KeyHandler {
        uint64_t id;
        int key;
        std::function<void()> handler;
        const Canvas* owner;
    };
    std::vector<KeyHandler> keyHandlers_;
    uint64_t nextKeyHandler_ = 1;
    Button* pressed_ = nullptr;
    ScrollView* dragCandidate_ = nullptr;
    ScrollView* dragging_ = nullptr;
    bool pointerDown_ = false;
    Vec2 pressPoint_;
    Vec2 lastPoint_;
};

}  // namespace orv::platform::ui
