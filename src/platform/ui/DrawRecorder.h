#pragma once
#include <optional>
#include <utility>
#include <vector>

#include "platform/ui/Renderer.h"

namespace orv::platform::ui {

// A renderer that draws nothing: it records a frame's drawing (clear colour, clips,
// textures, triangles) and tells whether it differs from the frame recorded before.
// Textures and texts are made by the target renderer, whose ids are never reused and
// whose textures never change, so two equal recordings show the same picture. A front end
// records each frame first and draws it for real only when it changed.
class DrawRecorder final : public Renderer {
public:
    explicit DrawRecorder(Renderer& target) : target_(target) {}

    // Whether the last recorded frame differs from the one before (the first always does).
    bool Changed() const { return changed_; }
    // When it changed: the screen areas in whole pixels outside which it draws exactly what
    // the frame before drew (the old and new places of the batches that differ), at most
    // kMaxAreas, not overlapping; empty for the whole screen (a clip changed, or the change
    // covers more than half of it).
    const std::vector<Rect>& ChangedAreas() const { return areas_; }
    static constexpr size_t kMaxAreas = 4;
    // Makes the next recorded frame count as changed.
    void Forget() { forget_ = true; }

    TextureId CreateTexture(const Bitmap& bitmap) override { return target_.CreateTexture(bitmap); }
    void DestroyTexture(TextureId texture) override { target_.DestroyTexture(texture); }
    Vec2 TextureSize(TextureId texture) const override { return target_.TextureSize(texture); }
    TextTexture Text(std::string_view text, int pixelSize, bool bold) override {
        return target_.Text(text, pixelSize, bold);
    }
    uint64_t TextCacheGeneration() const override { return target_.TextCacheGeneration(); }
    void BeginFrame(Color clear) override;
    void DrawTriangles(TextureId texture, const Vertex* vertices, int vertexCount, const int* indices,
                       int indexCount) override;
    void SetClip(std::optional<Rect> clip) override;
    void EndFrame() override;
    Vec2 OutputSize() const override { return target_.OutputSize(); }

private:
    // One drawing call: a batch of triangles, or a clip change (no vertices).
    struct Command {
        bool clip = false;
        std::optional<Rect> rect;
        TextureId texture = kNoTexture;
        int vertexCount = 0;
        int indexCount = 0;
        bool operator==(const Command&) const = default;
    };
    struct Frame {
        Color clear;
        Vec2 size;
        std::vector<Command> commands;
        std::vector<Vertex> vertices;
        std::vector<int> indices;
        void Clear();
        bool operator==(const Frame& other) const;
    };
    // The pixel bounds of the triangles of command `index` of `frame`, grown by a pixel.
    static Rect Bounds(const Frame& frame, size_t index, size_t firstVertex);
    void FindChangedAreas();
    void MergeAreas();

    Renderer& target_;
    Frame current_;
    Frame previous_;
    bool changed_ = true;
    bool forget_ = true;
    std::vector<Rect> areas_;
    // Scratch: where each command's vertices and indices start, in the two frames.
    std::vector<std::pair<size_t, size_t>> startsA_;
    std::vector<std::pair<size_t, size_t>> startsB_;
};

}  // namespace orv::platform::ui
