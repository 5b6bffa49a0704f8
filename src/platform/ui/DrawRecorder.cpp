/*
 * Turns a frame's drawing calls into flat lists of commands, vertices and indices, and compares
 * them with the lists of the frame before. BeginFrame swaps the two recordings, the drawing calls
 * append to the current one and EndFrame compares, so each frame needs both calls around its
 * drawing. When the recordings differ, the commands they share at the start and end are trimmed
 * off, and the batches left between become bounds that are clipped and merged. After a change an
 * empty area list stands for the whole screen, and several steps fall back to it.
 */
#include "platform/ui/DrawRecorder.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace orv::platform::ui {
namespace {

bool SameVertex(const Vertex& a, const Vertex& b) { return a.position == b.position && a.color == b.color && a.uv == b.uv; }

}  // namespace

// Clearing the vectors keeps their capacity for the next recording; the clear colour and size stay
// stale until BeginFrame sets them.
void DrawRecorder::Frame::Clear() {
    commands.clear();
    vertices.clear();
    indices.clear();
}

bool DrawRecorder::Frame::operator==(const Frame& other) const {
    // The cheap fields come first; the four-iterator std::equal also fails on different lengths.
    return clear == other.clear && size == other.size && commands == other.commands && indices == other.indices &&
           std::equal(vertices.begin(), vertices.end(), other.vertices.begin(), other.vertices.end(), SameVertex);
}

void DrawRecorder::BeginFrame(Color clear) {
    // The buffers swap, so a still screen records without allocating.
    std::swap(current_, previous_);
    // After the swap this still holds the recording from two frames ago.
    current_.Clear();
    current_.clear = clear;
    current_.size = target_.OutputSize();
}

void DrawRecorder::DrawTriangles(TextureId texture, const Vertex* vertices, int vertexCount, const int* indices,
                                 int indexCount) {
    // An empty batch leaves no command, so it can't count as a change or reach Bounds, where the
    // limits would stay infinite.
    if (vertexCount <= 0 || indexCount <= 0) return;
    current_.commands.push_back({false, std::nullopt, texture, vertexCount, indexCount});
    current_.vertices.insert(current_.vertices.end(), vertices, vertices + vertexCount);
    // Indices are kept as passed, not shifted by the batch's start, so a batch still compares
    // equal when earlier ones move it within the buffers.
    current_.indices.insert(current_.indices.end(), indices, indices + indexCount);
}

// The flag marks a clip command even when the rectangle is nullopt, which removes the clip.
void DrawRecorder::SetClip(std::optional<Rect> clip) { current_.commands.push_back({true, clip, kNoTexture, 0, 0}); }

void DrawRecorder::EndFrame() {
    changed_ = forget_ || !(current_ == previous_);
    areas_.clear();
    // A forgotten frame counts as changed but gets no areas, so it is drawn whole.
    if (changed_ && !forget_) FindChangedAreas();
    forget_ = false;
}

Rect DrawRecorder::Bounds(const Frame& frame, size_t index, size_t firstVertex) {
    const Command& command = frame.commands[index];
    float left = std::numeric_limits<float>::infinity(), top = left, right = -left, bottom = -left;
    for (int i = 0; i < command.vertexCount; ++i) {
        const Vec2 p = frame.vertices[firstVertex + static_cast<size_t>(i)].position;
        left = std::min(left, p.x);
        top = std::min(top, p.y);
        right = std::max(right, p.x);
        bottom = std::max(bottom, p.y);
    }
    // A pixel more on each side: the rasterizers round edges either way.
    left = std::floor(left) - 1;
    top = std::floor(top) - 1;
    // A box from 10 to 110 across gives left 9 and width 110 + 1 - 9 = 102.
    return {left, top, std::ceil(right) + 1 - left, std::ceil(bottom) + 1 - top};
}

void DrawRecorder::FindChangedAreas() {
    areas_.clear();
    const Frame& a = previous_;
    const Frame& b = current_;
    if (a.clear != b.clear || a.size != b.size) return;
    // Where each command's vertices and indices start.
    auto offsets = [](const Frame& f, std::vector<std::pair<size_t, size_t>>& out) {
        out.clear();
        size_t vertex = 0, index = 0;
        for (const Command& c : f.commands) {
            out.emplace_back(vertex, index);
            vertex += static_cast<size_t>(c.vertexCount);
            index += static_cast<size_t>(c.indexCount);
        }
    };
    offsets(a, startsA_);
    offsets(b, startsB_);
    auto same = [&](size_t i, size_t j) {
        const Command& ca = a.commands[i];
        const Command& cb = b.commands[j];
        // Equal commands have equal counts, so the ranges compared below have the same lengths.
        if (!(ca == cb)) return false;
        const auto va = a.vertices.begin() + static_cast<std::ptrdiff_t>(startsA_[i].first);
        const auto vb = b.vertices.begin() + static_cast<std::ptrdiff_t>(startsB_[j].first);
        const auto ia = a.indices.begin() + static_cast<std::ptrdiff_t>(startsA_[i].second);
        const auto ib = b.indices.begin() + static_cast<std::ptrdiff_t>(startsB_[j].second);
        return std::equal(va, va + ca.vertexCount, vb, vb + cb.vertexCount, SameVertex) &&
               std::equal(ia, ia + ca.indexCount, ib, ib + cb.indexCount);
    };
    // The commands both frames begin and end with alike; those between them changed.
    const size_t na = a.commands.size(), nb = b.commands.size();
    size_t head = 0;
    while (head < na && head < nb && same(head, head)) ++head;
    // The limits keep the tail out of the head: for [X, X] against [X, X, X], head is 2 and tail
    // stays 0, leaving one added command.
    size_t tail = 0;
    while (tail < na - head && tail < nb - head && same(na - 1 - tail, nb - 1 - tail)) ++tail;
    const size_t endA = na - tail, endB = nb - tail;
    auto add = [this](const Frame& f, size_t i, const std::vector<std::pair<size_t, size_t>>& starts) {
        if (!f.commands[i].clip) areas_.push_back(Bounds(f, i, starts[i].first));
    };
    // With five commands in each frame and changes at 1 and 3, head is 1 and endA is 4; command 2
    // is equal and skipped.
    if (endA - head == endB - head) {
        // As many commands between: pair them, so separate changes stay separate areas.
        for (size_t i = head; i < endA; ++i) {
            if (same(i, i)) continue;
            // A changed clip changes what every later batch shows.
            if (a.commands[i].clip || b.commands[i].clip) {
                areas_.clear();
                return;
            }
            add(a, i, startsA_);
            add(b, i, startsB_);
        }
    } else {
        // Without pairs, every batch in between counts, at its old and its new place.
        for (size_t i = head; i < endA; ++i) add(a, i, startsA_);
        for (size_t i = head; i < endB; ++i) add(b, i, startsB_);
        // The common end must start under the same clip in both frames.
        auto clipBefore = [](const Frame& f, size_t end) -> std::optional<std::optional<Rect>> {
            for (size_t i = end; i-- > 0;) {
                if (f.commands[i].clip) return f.commands[i].rect;
            }
            return std::nullopt;
        };
        // The outer optional is empty when no clip command came before, the inner one when the
        // last one removed the clip. The two compare as different and lead to a full redraw.
        if (clipBefore(a, endA) != clipBefore(b, endB)) areas_.clear();
    }
    MergeAreas();
}

void DrawRecorder::MergeAreas() {
    const Rect screen{0, 0, current_.size.x, current_.size.y};
    // Clipping first keeps off-screen parts from joining areas or adding to the covered share.
    for (Rect& r : areas_) r = r.Intersect(screen);
    std::erase_if(areas_, [](const Rect& r) { return r.width <= 0 || r.height <= 0; });
    // Overlapping areas become one (their bounds) until none overlap.
    for (bool merged = true; merged;) {
        merged = false;
        for (size_t i = 0; i < areas_.size() && !merged; ++i) {
            for (size_t j = i + 1; j < areas_.size() && !merged; ++j) {
                const Rect overlap = areas_[i].Intersect(areas_[j]);
                if (overlap.width <= 0 || overlap.height <= 0) continue;
                const Rect& p = areas_[i];
                const Rect& q = areas_[j];
                const float left = std::min(p.x, q.x), top = std::min(p.y, q.y);
                areas_[i] = {left, top, std::max(p.Right(), q.Right()) - left, std::max(p.Bottom(), q.Bottom()) - top};
                // The scan restarts after a merge, as the grown area may now overlap one already
                // passed. Each merge removes an area, so the loop ends.
                areas_.erase(areas_.begin() + static_cast<std::ptrdiff_t>(j));
                merged = true;
            }
        }
    }
    // Many areas, or a change over more than half the screen: it is drawn whole.
    float covered = 0;
    for (const Rect& r : areas_) covered += r.width * r.height;
    // The areas no longer overlap, so no pixel is summed twice. On an 800 by 600 screen, more than
    // 240000 covered pixels means a full redraw.
    if (areas_.size() > kMaxAreas || covered * 2 > screen.width * screen.height) areas_.clear();
}

}  // namespace orv::platform::ui
