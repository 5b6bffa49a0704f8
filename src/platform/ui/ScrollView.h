#pragma once
#include "platform/ui/Stack.h"

namespace orv::platform::ui {

// A clipped viewport over a content stack that grows with its children. Dragging moves
// the content with the pointer; past an edge an elastic view follows with resistance and
// springs back on release; a released drag keeps gliding and slows down. The wheel
// scrolls by steps and stays inside the edges.
class ScrollView : public Node {
public:
    enum class Movement { Elastic, Clamped };

    explicit ScrollView(std::string name = {}, Stack::Direction direction = Stack::Direction::Vertical);

    Stack& Content() { return *content_; }
    bool Vertical() const { return content_->direction == Stack::Direction::Vertical; }

    Movement movement = Movement::Elastic;
    float elasticity = 0.1f;       // spring-back time in seconds
    bool inertia = true;
    float decelerationRate = 0.135f;  // velocity kept after one second
    float wheelStep = 40;          // units per wheel notch

    // Content offset along the scroll axis: 0 at the start, MaxOffset() at the end.
    float Offset() const { return offset_; }
    float MaxOffset() const;
    // 0 at the start (top or left), 1 at the end; 0 when the content fits.
    float ScrollPosition() const;
    void SetScrollPosition(float normalized);

    // Input (screen-pixel deltas are converted to this node's units).
    void BeginDrag();
    void Drag(Vec2 screenDelta);
    void EndDrag();
    void Wheel(float notches);
    bool Dragging() const { return dragging_; }

    void Update(float deltaTime, float unscaledDeltaTime) override;

protected:
    void ArrangeChildren(UiContext& ctx) override;

private:
    float ViewLength() const;
    float ContentLength() const;
    // Offset after rubber-banding a raw drag offset.
    float Elastic(float raw) const;

    Stack* content_;
    float offset_ = 0;
    float rawOffset_ = 0;
    float velocity_ = 0;
    float springVelocity_ = 0;
    float lastOffset_ = 0;
    bool dragging_ = false;
};

}  // namespace orv::platform::ui
