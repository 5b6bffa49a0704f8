#include "platform/ui/DrawRecorder.h"

#include <algorithm>
#include <utility>

namespace orv::platform::ui {

void DrawRecorder::Frame::Clear() {
    commands.clear();
    vertices.clear();
    indices.clear();
}

bool DrawRecorder::Frame::operator==(const Frame& other) const {
    auto sameVertex = [](const Vertex& a, const Vertex& b) {
        return a.position == b.position && a.color == b.color && a.uv == b.uv;
    };
    return clear == other.clear && size == other.size && commands == other.commands && indices == other.indices &&
           std::equal(vertices.begin(), vertices.end(), other.vertices.begin(), other.vertices.end(), sameVertex);
}

void DrawRecorder::BeginFrame(Color clear) {
    // The buffers swap, so a still screen records without allocating.
    std::swap(current_, previous_);
    current_.Clear();
    current_.clear = clear;
    current_.size = target_.OutputSize();
}

void DrawRecorder::DrawTriangles(TextureId texture, const Vertex* vertices, int vertexCount, const int* indices,
                                 int indexCount) {
    if (vertexCount <= 0 || indexCount <= 0) return;
    current_.commands.push_back({false, std::nullopt, texture, vertexCount, indexCount});
    current_.vertices.insert(current_.vertices.end(), vertices, vertices + vertexCount);
    current_.indices.insert(current_.indices.end(), indices, indices + indexCount);
}

void DrawRecorder::SetClip(std::optional<Rect> clip) { current_.commands.push_back({true, clip, kNoTexture, 0, 0}); }

void DrawRecorder::EndFrame() {
    changed_ = forget_ || !(current_ == previous_);
    forget_ = false;
}

}  // namespace orv::platform::ui
