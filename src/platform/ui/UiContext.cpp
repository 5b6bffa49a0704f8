#include "platform/ui/UiContext.h"

#include <cmath>

namespace orv::platform::ui {

void UiContext::AddQuad(const Affine& world, const Rect& local, const Rect& uv, Color color) {
    int base = static_cast<int>(vertices_.size());
    Vec2 a = world.Apply({local.x, local.y});
    Vec2 b = world.Apply({local.Right(), local.y});
    Vec2 c = world.Apply({local.Right(), local.Bottom()});
    Vec2 d = world.Apply({local.x, local.Bottom()});
    // A NaN or infinite layout value (a bad size or position) draws nothing rather than
    // reaching the renderer's integer pixel maths.
    for (Vec2 p : {a, b, c, d}) {
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) return;
    }
    if (world.b == 0 && world.c == 0) {
        // Unrotated quads snap to whole pixels, so neighbours (slices, rows) share edges
        // exactly instead of leaving seams or overlapping.
        for (Vec2* p : {&a, &b, &c, &d}) *p = {std::round(p->x), std::round(p->y)};
    }
    vertices_.push_back({a, color, {uv.x, uv.y}});
    vertices_.push_back({b, color, {uv.Right(), uv.y}});
    vertices_.push_back({c, color, {uv.Right(), uv.Bottom()}});
    vertices_.push_back({d, color, {uv.x, uv.Bottom()}});
    for (int i : {0, 1, 2, 0, 2, 3}) indices_.push_back(base + i);
}

void UiContext::Flush(TextureId texture) {
    if (renderer && !indices_.empty()) {
        renderer->DrawTriangles(texture, vertices_.data(), static_cast<int>(vertices_.size()), indices_.data(),
                                static_cast<int>(indices_.size()));
    }
    vertices_.clear();
    indices_.clear();
}

void UiContext::DrawQuad(TextureId texture, const Affine& world, const Rect& local, const Rect& uv, Color color) {
    AddQuad(world, local, uv, color);
    Flush(texture);
}

void UiContext::PushClip(const Rect& screenRect) {
    clips_.push_back(clips_.empty() ? screenRect : clips_.back().Intersect(screenRect));
    if (renderer) renderer->SetClip(clips_.back());
}

void UiContext::PopClip() {
    if (!clips_.empty()) clips_.pop_back();
    if (renderer) renderer->SetClip(Clip());
}

std::optional<Rect> UiContext::Clip() const {
    if (clips_.empty()) return std::nullopt;
    return clips_.back();
}

}  // namespace orv::platform::ui
