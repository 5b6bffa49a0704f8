/*
 * Scrolls by keeping one offset along the scroll axis. Dragging, the wheel and SetScrollPosition
 * change it, Update adds the glide and the spring between frames, and ArrangeChildren turns it
 * into the content's position. rawOffset_ follows the pointer without resistance, while offset_ is
 * what is shown. The limits are computed from the current node sizes, so they follow the last
 * layout.
 */
#include "platform/ui/ScrollView.h"

#include <algorithm>
#include <cmath>

namespace orv::platform::ui {

ScrollView::ScrollView(std::string name, Stack::Direction direction) : Node(std::move(name)) {
    raycastTarget = true;
    clipChildren = true;
    content_ = &Add<Stack>("Content", direction);
    content_->fitContent = true;
    content_->pivot = {0, 0};
    if (direction == Stack::Direction::Vertical) {
        content_->SetAnchors({0, 0}, {1, 0});
    } else {
        content_->SetAnchors({0, 0}, {0, 1});
    }
    // Zero on top of stretched anchors makes the content exactly as wide (or high) as the viewport
    // across the scroll axis; fitContent sets the other side.
    content_->sizeDelta = {0, 0};
}

float ScrollView::ViewLength() const { return Vertical() ? Size().y : Size().x; }

float ScrollView::ContentLength() const { return Vertical() ? content_->Size().y : content_->Size().x; }

float ScrollView::MaxOffset() const { return std::max(0.0f, ContentLength() - ViewLength()); }

float ScrollView::ScrollPosition() const {
    float max = MaxOffset();
    return max > 0 ? std::clamp(offset_ / max, 0.0f, 1.0f) : 0;
}

void ScrollView::SetScrollPosition(float normalized) {
    // std::clamp would let NaN through into the offset.
    if (std::isnan(normalized)) return;
    offset_ = rawOffset_ = std::clamp(normalized, 0.0f, 1.0f) * MaxOffset();
    velocity_ = springVelocity_ = 0;
}

float ScrollView::Elastic(float raw) const {
    if (movement == Movement::Clamped) return std::clamp(raw, 0.0f, MaxOffset());
    float view = std::max(1.0f, ViewLength());
    // With a view of 400 units, a pull of 400 past the edge gives (1 - 1 / 1.55) * 400, about 142
    // units.
    auto rubber = [view](float over) {
        // Approaches one view length however far the pointer goes.
        return (1 - 1 / (std::fabs(over) * 0.55f / view + 1)) * view * (over < 0 ? -1.0f : 1.0f);
    };
    if (raw < 0) return rubber(raw);
    float max = MaxOffset();
    if (raw > max) return max + rubber(raw - max);
    return raw;
}

void ScrollView::BeginDrag() {
    dragging_ = true;
    rawOffset_ = offset_;
    velocity_ = springVelocity_ = 0;
}

void ScrollView::Drag(Vec2 screenDelta) {
    if (!dragging_) return;
    // The lengths of the transform's axes are pixels per unit: at scale 2, a drag of 30 pixels
    // moves the content 15 units. The lower bound avoids dividing by zero when the node is scaled
    // to nothing.
    const Affine& w = WorldTransform();
    float sx = std::sqrt(w.a * w.a + w.b * w.b), sy = std::sqrt(w.c * w.c + w.d * w.d);
    float delta = Vertical() ? screenDelta.y / std::max(1e-6f, sy) : screenDelta.x / std::max(1e-6f, sx);
    // The offset grows as the content moves up or left, so pointer travel is subtracted.
    // Resistance is applied to the running sum, not to its own earlier result, so moving back
    // retraces the same curve.
    rawOffset_ -= delta;
    offset_ = Elastic(rawOffset_);
}

void ScrollView::EndDrag() { dragging_ = false; }

void ScrollView::Wheel(float notches) {
    if (!std::isfinite(notches)) return;
    offset_ = rawOffset_ = std::clamp(offset_ - notches * wheelStep, 0.0f, MaxOffset());
    velocity_ = springVelocity_ = 0;
}

void ScrollView::Update(float deltaTime, float unscaledDeltaTime) {
    // Unscaled time keeps scrolling alive while game time is slowed or stopped.
    float dt = unscaledDeltaTime;
    if (dt > 0) {
        if (dragging_) {
            // Speed for the glide after release: 12 units in 0.016 s give 750 units per second.
            velocity_ = (offset_ - lastOffset_) / dt;
        } else {
            float max = MaxOffset();
            float target = std::clamp(offset_, 0.0f, max);
            if (offset_ != target) {
                // Critically damped spring back to the edge.
                float omega = 2 / std::max(0.01f, elasticity);
                float x = omega * dt;
                // Approximates exp(-x) and stays between 0 and 1 for positive x. With elasticity
                // 0.1 and a 0.016 s frame, x is 0.32 and decay about 0.73.
                float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
                float change = offset_ - target;
                float temp = (springVelocity_ + omega * change) * dt;
                springVelocity_ = (springVelocity_ - omega * temp) * decay;
                offset_ = target + (change + temp) * decay;
                if (std::fabs(offset_ - target) < 0.5f) offset_ = target, springVelocity_ = 0;
                velocity_ = 0;
            } else if (inertia && velocity_ != 0) {
                offset_ += velocity_ * dt;
                // The power makes slowing independent of frame rate: two half-second steps
                // multiply to the same factor as one full second.
                velocity_ *= std::pow(decelerationRate, dt);
                if (std::fabs(velocity_) < 1) velocity_ = 0;
                if (movement == Movement::Clamped || offset_ < 0 || offset_ > max) {
                    if (movement == Movement::Clamped) offset_ = std::clamp(offset_, 0.0f, max);
                    velocity_ = 0;
                }
            }
            rawOffset_ = offset_;
        }
    }
    lastOffset_ = offset_;
    Node::Update(deltaTime, unscaledDeltaTime);
}

void ScrollView::ArrangeChildren(UiContext&) {
    // The content may have shrunk since the last update. An elastic view is left to the spring
    // instead.
    if (!dragging_ && movement == Movement::Clamped) offset_ = std::clamp(offset_, 0.0f, MaxOffset());
    content_->anchoredPosition = Vertical() ? Vec2{0, -offset_} : Vec2{-offset_, 0};
}

}  // namespace orv::platform::ui
